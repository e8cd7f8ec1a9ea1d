// The add-files dialog's filter, turned into the name filters of Qt's file dialog.
#include <gtest/gtest.h>

#include "profiles/Catalogue.h"
#include "shell/DialogPrompt.h"

namespace mf::test {
namespace {

TEST(DialogFilterTest, EveryPairBecomesOneNameFilterWithItsOwnPatterns) {
  const std::string_view filter = OpenDialogFilter();
  const QStringList filters =
      NameFiltersFromDialogFilter(QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())));
  // One filter for all supported files comes first, then one for each input group.
  ASSERT_EQ(filters.size(), 1 + int(std::size(InputFileGroups)));
  EXPECT_TRUE(filters[0].startsWith("All Supported Files (*.3gp *.3g2 *.aac "));
  EXPECT_TRUE(filters[0].contains(" *.mkv *.mka ")) << filters[0].toStdString();
  EXPECT_TRUE(filters[0].endsWith(" *.asf *.asx)"));
  EXPECT_EQ(filters[1], "3GPP Files (*.3gp)");
  for (const char* pair : {"DV Video Files (*.dv *.dif)", "Flash Files (*.flv *.f4v *.swf)",
                           "MPEG Transport Streams (*.ts *.mts *.m2ts)", "WebM Files (*.webm)"})
    EXPECT_TRUE(filters.contains(QString::fromLatin1(pair))) << pair;
  EXPECT_EQ(filters.back(), "Windows Media Files (*.wma *.wmv *.asf *.asx)");
}

TEST(DialogFilterTest, IncompleteOrEmptyPairsAreLeftOut) {
  struct TCase {
    const char* Filter;
    QStringList Expected;
  };
  // From these cases: a name must be followed by patterns; blank patterns are dropped; an empty
  // pair is skipped without shifting the pairs after it; a trailing name without patterns is
  // dropped. Patterns are split on ';' and their spaces are trimmed, so "Video| ; *.avi ;|"
  // becomes "Video (*.avi)".
  const TCase cases[] = {
      {"", {}},
      {"Video|", {}},
      {"Video||Audio (*.mp3)|*.mp3|", {"Audio (*.mp3)"}},
      {"Video|*.avi|Audio", {"Video (*.avi)"}},
      {"Video| ; *.avi ;|", {"Video (*.avi)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Filter);
    EXPECT_EQ(NameFiltersFromDialogFilter(QString::fromLatin1(c.Filter)), c.Expected);
  }
}

}  // namespace
}  // namespace mf::test
