// What each row will become, shown before a batch runs: the output's name as the batch plans
// it, its picture size and about how large it will be; and what came out, once it is done.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <cmath>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "profiles/OutputEstimate.h"

namespace mf::test {
namespace {

constexpr int IPhoneRow = 0;
constexpr int WavRow = 17;
constexpr int AviRow = 22;

QString Cell(const TMainWindow& form, int subItem) { return form.FileList.SubItem(0, subItem); }
QString Tip(const TMainWindow& form) { return form.FileList.model()->index(0, 0).data(Qt::ToolTipRole).toString(); }

TEST(OutputEstimateText, SaysItIsAnEstimateInTheUnitThatFits) {
  struct TCase {
    int64_t Bytes;
    const char* Text;
  };
  const TCase cases[] = {{0, "~1 kB"},           {1500, "~2 kB"},        {999'000, "~999 kB"},
                         {2'460'000, "~2.5 MB"}, {24'400'000, "~24 MB"}, {1'260'000'000, "~1.3 GB"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Bytes);
    EXPECT_EQ(EstimatedSizeText(c.Bytes), c.Text);
  }
}

// The plan follows the profile, the boxes and the folder; it names the output as the batch
// then does ("-1" past a file that is there), and the picture size it shows is the output's.
TEST_F(TShellTest, EachRowShowsItsPlannedOutputAndWhatCameOut) {
  const std::string clip = mftest::MakeMedia(
      "plan-clip.mp4",
      "-f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac");
  QTemporaryDir out;
  QFile taken(out.filePath("plan-clip.mp4"));
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  Start();
  TMainWindow& form = Form();
  ChooseFormatRow(form, IPhoneRow);
  Prompt.FilesToOpen = {QString::fromStdString(clip)};
  form.ButtonAddFile.click();
  form.EditOutputFolder.setText(out.path());
  QCoreApplication::processEvents();

  const QString planned = out.filePath("plan-clip-1.mp4");
  EXPECT_EQ(Cell(form, SubItemOutput), "plan-clip-1.mp4");
  EXPECT_TRUE(Tip(form).contains("Will be written to " + planned)) << Tip(form).toStdString();
  EXPECT_TRUE(Cell(form, SubItemEstimate).startsWith("~")) << Cell(form, SubItemEstimate).toStdString();
  EXPECT_TRUE(QFile::exists(out.filePath("plan-clip.mp4")) && !QFile::exists(planned)) << "a plan writes nothing";

  // A higher bit rate, a bigger estimate; another size, another resolution.
  ChooseFormatRow(form, AviRow);
  EXPECT_EQ(Cell(form, SubItemOutput), "plan-clip.avi");
  const QString estimate = Cell(form, SubItemEstimate);
  const QString resolution = Cell(form, SubItemResolution);
  form.ComboVideoBitrate.setCurrentIndex(form.ComboVideoBitrate.count() - 1);
  QCoreApplication::processEvents();
  EXPECT_NE(Cell(form, SubItemEstimate), estimate);
  form.ComboVideoSize.setCurrentIndex(form.ComboVideoSize.currentIndex() == 1 ? 2 : 1);
  QCoreApplication::processEvents();
  EXPECT_NE(Cell(form, SubItemResolution), resolution);

  // Sound only: no picture, and the samples as they are, 2 s of 16-bit stereo.
  ChooseFormatRow(form, WavRow);
  EXPECT_EQ(Cell(form, SubItemOutput), "plan-clip.wav");
  EXPECT_EQ(Cell(form, SubItemResolution), " ");
  const double seconds = static_cast<double>(form.FileList.RowFacts(0).DurationUs) / 1e6;
  EXPECT_EQ(Cell(form, SubItemEstimate),
            QString::fromStdString(EstimatedSizeText(std::llround(seconds * 44100 * 2 * 2 * 1.02))));

  ChooseFormatRow(form, IPhoneRow);
  const QString shownResolution = Cell(form, SubItemResolution);
  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.Converting && !form.BatchActive(); }, 60000));
  ASSERT_EQ(Cell(form, SubItemProgress), "Done") << Tip(form).toStdString();
  EXPECT_EQ(form.FileList.OutputFile(0), planned);
  const mftest::TProbe probe = mftest::Probe(planned.toStdString());
  ASSERT_TRUE(probe.Ok);
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(shownResolution,
            QStringLiteral("%1x%2").arg(mftest::IntField(video, "width")).arg(mftest::IntField(video, "height")));
  // The converted row says what came out, where, and how long it took.
  EXPECT_TRUE(Tip(form).contains("Converted to " + planned + ": ")) << Tip(form).toStdString();
  EXPECT_TRUE(Tip(form).contains(" in 0:00:")) << Tip(form).toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(Cell(form, SubItemOutput), "plan-clip-2.mp4") << "the next batch's name";
}

}  // namespace
}  // namespace mf::test
