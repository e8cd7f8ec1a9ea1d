// The output format catalogue, its rows, the look-up and the dialog filter.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoxModel.h"
#include "profiles/Catalogue.h"

namespace mf::test {
namespace {

// Fourteen blanks then 41 hyphens, 55 characters in all. Every separator row of the filled list
// must hold exactly this text, and the library's SeparatorCaption must equal it.
const std::string Separator = std::string(14, ' ') + std::string(41, '-');

// One expected row of the output-format list. Profile rows are matched against the catalogue entry
// for that row index by caption, extension and id. Separator rows only fix where the
// blank-and-hyphen text must appear.
struct TRow {
  int Row;
  const char* Caption;  // null for a separator
  const char* Extension;
  int ProfileId;
};

// The output-format list, row by row.
const TRow ExpectedRows[] = {
    {0, "iPhone (*.mp4)", "MP4", 18},
    {1, "iPhone Extra (640 x 480) (*.mp4)", "MP4", 19},
    {2, "iPhone Wide Screen (*.mp4)", "MP4", 20},
    {3, nullptr, "", 0},
    {4, "iPod (*.mp4)", "MP4", 3},
    {5, "iPod Extra (640 x 480) (*.mp4)", "MP4", 4},
    {6, "iPod Video For TV (*.mp4)", "MP4", 6},
    {7, nullptr, "", 0},
    {8, "iPod Touch (*.mp4)", "MP4", 13},
    {9, "iPod Touch Extra (640 x 480) (*.mp4)", "MP4", 14},
    {10, "iPod Touch Wide Screen (*.mp4)", "MP4", 15},
    {11, nullptr, "", 0},
    {12, "Apple TV (*.mp4)", "MP4", 10},
    {13, "Apple TV H264 (640 x 480) (*.mp4)", "MP4", 8},
    {14, nullptr, "", 0},
    {15, "M4A - Mpeg4 Audio File (*.m4a)", "M4A", 40},
    {16, "MP3 - Mpeg Layer3 Audio (*.mp3)", "MP3", 41},
    {17, "WAV - Waveform Audio (*.wav)", "WAV", 44},
    {18, "WMA - Windows Media Audio (*.wma)", "WMA", 45},
    {19, nullptr, "", 0},
    {20, "3GP - Mobile Video Format (*.3gp)", "3GP", 0},
    {21, "3G2 - Mobile Video Format (*.3g2)", "3G2", 1},
    {22, "AVI - Audio Video Interleave (*.avi)", "AVI", 22},
    {23, "AVI - DivX Video (*.avi)", "AVI", 23},
    {24, "AVI - XviD Video (*.avi)", "AVI", 24},
    {25, "MOV - QuickTime Video (*.mov)", "MOV", 26},
    {26, "MP4 - MPEG4 Video (*.mp4)", "MP4", 27},
    {27, "MPEG-1 Movie (*.mpg)", "MPG", 28},
    {28, "MPEG-2 Movie (*.mpg)", "MPG", 29},
    {29, "WMV - Windows Media Video (*.wmv)", "WMV", 31},
    {30, nullptr, "", 0},
    {31, "Archos AV500/GMini402 (*.avi)", "AVI", 63},
    {32, "Archos AV700 (*.avi)", "AVI", 64},
    {33, "BlackBerry MPEG-4 Video (*.mp4)", "MP4", 67},
    {34, "BlackBerry AVI Video (*.avi)", "AVI", 68},
    {35, "BlackBerry 3GP Video (*.3gp)", "3GP", 69},
    {36, "Creative Zen Vision (*.avi)", "AVI", 65},
    {37, "iRiver PMP100 (*.avi)", "AVI", 66},
    {38, "PSP Video (*.mp4)", "MP4", 53},
    {39, "PS3 Video (*.mp4)", "MP4", 58},
    {40, nullptr, nullptr, 0},
    {41, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "MP4", 100},
    {42, "MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)", "MP4", 101},
    {43, "WebM - VP9 + Opus (*.webm)", "WEBM", 102},
    {44, "MKV - AV1 + Opus (*.mkv)", "MKV", 103},
    {45, "Opus Audio (*.opus)", "OPUS", 104},
    {46, "FLAC - Lossless Audio (*.flac)", "FLAC", 105},
    {47, "MP4 - Fit to a File Size (*.mp4)", "MP4", 106},
    {48, "MKV - Keep Streams, Change Container (*.mkv)", "MKV", 107},
    {49, "MP4 - Keep Streams, Change Container (*.mp4)", "MP4", 108},
};

// The first 40 rows are the stored format of the saved selection; the modern group follows
// after a separator.
TEST(ProfilesCatalogue, FillShowsTheFortyRowsThenTheModernGroupWithRowZeroSelected) {
  TBoxModel model;
  // Seeds the box with a stale item and non-default values, so the checks below show that filling
  // replaces the items and resets the selection and count rather than appending.
  model.Boxes[TOptionBox::OutputFormat] = {{"stale"}, 0, 8};
  FillComboOutputFormat(model);
  const TBoxState& list = model.Boxes[TOptionBox::OutputFormat];
  // Fifty rows: 43 profile rows plus 7 separators.
  ASSERT_EQ(list.Items.size(), 50u);
  EXPECT_EQ(list.Selected, 0);
  EXPECT_EQ(list.Text(), "iPhone (*.mp4)");
  // The drop-down count equals the item count.
  EXPECT_EQ(list.DropDownCount, 50);
  // Separator rows compare against the full 55-character Separator. The streamed row number names
  // the row that failed.
  for (const TRow& row : ExpectedRows)
    EXPECT_EQ(list.Items[row.Row], row.Caption ? std::string(row.Caption) : Separator) << "row " << row.Row;
}

TEST(ProfilesCatalogue, SeparatorRowsAreThreeSevenElevenFourteenNineteenThirtyForty) {
  TBoxModel model;
  FillComboOutputFormat(model);
  const TBoxState& list = model.Boxes[TOptionBox::OutputFormat];
  std::vector<int> separators;
  // Every row is scanned with IsSeparatorText rather than taking ExpectedRows on trust, so an
  // extra separator anywhere would change the vector.
  for (int row = 0; row < int(list.Items.size()); ++row)
    if (IsSeparatorText(list.Items[row])) separators.push_back(row);
  EXPECT_EQ(separators, (std::vector<int>{3, 7, 11, 14, 19, 30, 40}));
  EXPECT_EQ(Separator.size(), 55u);
  EXPECT_EQ(SeparatorCaption, Separator);
  // A separator row resolves to no profile, neither by its index nor by its text.
  for (int row : separators) {
    EXPECT_EQ(OutputFormatRowEntry(row), nullptr);
    EXPECT_EQ(FindProfileByCaption(list.Items[row]), nullptr);
  }
}

TEST(ProfilesCatalogue, EveryProfileRowHasItsExtensionAndId) {
  int profiles = 0;
  for (const TRow& row : ExpectedRows) {
    // The entry is fetched before the separator check but is only used for profile rows.
    const TProfileRow* entry = OutputFormatRowEntry(row.Row);
    if (row.Caption == nullptr) continue;
    ++profiles;
    ASSERT_NE(entry, nullptr) << "row " << row.Row;
    EXPECT_EQ(entry->Caption, row.Caption);
    EXPECT_EQ(entry->Extension, row.Extension) << row.Caption;
    EXPECT_EQ(entry->ProfileId, row.ProfileId) << row.Caption;
    EXPECT_EQ(FindProfileByCaption(row.Caption), entry);
  }
  // 43 captioned rows and 43 table entries: the counts of the list and the table agree.
  EXPECT_EQ(profiles, 43);
  EXPECT_EQ(OutputFormatTable.size(), 43u);
  // Index -1 (below range), 40 (the last separator) and 50 (one past the end) all give null.
  EXPECT_EQ(OutputFormatRowEntry(-1), nullptr);
  EXPECT_EQ(OutputFormatRowEntry(40), nullptr);
  EXPECT_EQ(OutputFormatRowEntry(50), nullptr);
}

// Which profiles are today's and which hold no pictures, and the look-up by id.
TEST(ProfilesCatalogue, EachProfilesGroupAndMediaAndItsLookUpById) {
  // Profile ids with no pictures: 40, 41, 44 and 45 from the older group, plus 104 and 105 from
  // the modern group.
  const std::set<int> audioOnly = {40, 41, 44, 45, 104, 105};
  for (const TRow& row : ExpectedRows) {
    if (row.Caption == nullptr) continue;
    SCOPED_TRACE(row.Caption);
    const TProfileRow* entry = FindProfileById(row.ProfileId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Caption, row.Caption);
    // Modern is true exactly for rows 41 to 49, those after the separator at row 40.
    EXPECT_EQ(entry->Modern(), row.Row > 40);
    EXPECT_EQ(entry->AudioOnly(), audioOnly.count(row.ProfileId) == 1);
    // Only the two change-container profiles, 107 and 108, keep the source's streams.
    EXPECT_EQ(entry->KeepsStreams(), row.ProfileId == 107 || row.ProfileId == 108);
  }
  // Id 2 falls in a gap between used ids 1 and 3, so a miss inside the id range gives null just as
  // -1 does.
  EXPECT_EQ(FindProfileById(2), nullptr);
  EXPECT_EQ(FindProfileById(-1), nullptr);
}

// Two profiles share the extension "3GP", so an extension alone cannot pick a profile. Their ids,
// 69 and 0, tell them apart, and 0 is a real profile id here.
TEST(ProfilesCatalogue, BlackBerry3gpSharesTheExtensionButNotTheIdOf3gp) {
  const TProfileRow* blackBerry = FindProfileByCaption("BlackBerry 3GP Video (*.3gp)");
  const TProfileRow* generic = FindProfileByCaption("3GP - Mobile Video Format (*.3gp)");
  ASSERT_NE(blackBerry, nullptr);
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(blackBerry->Extension, "3GP");
  EXPECT_EQ(generic->Extension, "3GP");
  EXPECT_EQ(blackBerry->ProfileId, 69);
  EXPECT_EQ(generic->ProfileId, 0);
}

// A caption look-up matches whole text exactly. Lower case, a trailing blank, a prefix and the
// empty string all miss.
TEST(ProfilesCatalogue, LookUpIsExactAndCaseSensitive) {
  EXPECT_NE(FindProfileByCaption("MPEG-2 Movie (*.mpg)"), nullptr);
  EXPECT_EQ(FindProfileByCaption("mpeg-2 movie (*.mpg)"), nullptr);
  EXPECT_EQ(FindProfileByCaption("MPEG-2 Movie (*.mpg) "), nullptr);
  EXPECT_EQ(FindProfileByCaption("MPEG-2 Movie"), nullptr);
  EXPECT_EQ(FindProfileByCaption(""), nullptr);
}

// Fourteen blanks followed by four hyphens are enough to count as a separator, so the shorter form
// passes as well as the full Separator. One blank fewer or one hyphen fewer fails.
TEST(ProfilesCatalogue, SeparatorTestLooksForFourteenBlanksAndFourHyphens) {
  EXPECT_TRUE(IsSeparatorText(Separator));
  EXPECT_TRUE(IsSeparatorText(std::string(14, ' ') + "----"));
  EXPECT_FALSE(IsSeparatorText(std::string(13, ' ') + "----"));
  EXPECT_FALSE(IsSeparatorText(std::string(14, ' ') + "---"));
  EXPECT_FALSE(IsSeparatorText("iPhone (*.mp4)"));
}

// The filter is a fixed literal, checked by its length, its start, its end and some inner pieces.
// Blanks after some semicolons are part of the literal and are checked as they stand.
TEST(ProfilesCatalogue, OpenDialogFilterIsTheLiteral) {
  std::string_view filter = OpenDialogFilter();
  EXPECT_EQ(filter.size(), 1156u);
  EXPECT_TRUE(filter.starts_with("All Supported Files|"));
  EXPECT_TRUE(filter.ends_with("*.asx|"));
  EXPECT_TRUE(filter.starts_with(
      "All Supported Files|*.avi;*.mpeg;*.mpg;*.mpa;*.m1v;*.mv2;*.wma;*.wmv;*.asf;*.asx;*.mov; *.qt;"));
  EXPECT_NE(filter.find("|Windows Media Files(*.wma, *.wmv, *.asf, *.asx)|*.wma;*.wmv;*.asf;*.asx|"),
            std::string_view::npos);
  EXPECT_NE(filter.find("|RealMedia Files (*.rm, *.rmvb, *.ram, *.ra)|*.rm; *.rmvb; *.ram; *.ra|"),
            std::string_view::npos);
  EXPECT_NE(filter.find("*.ac3; *.gif; *.swf; *.flv|3GPP Files (*.3gp)|*.3gp|"), std::string_view::npos);
  // Each description and its pattern list end in a bar, so 48 bars make 24 description-pattern
  // pairs, the last closed by the trailing bar.
  EXPECT_EQ(std::count(filter.begin(), filter.end(), '|'), 48);
}

}  // namespace
}  // namespace mf::test
