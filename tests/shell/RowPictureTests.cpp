// The small picture before each row's name: the frame 10% into the file or its part, read in
// the background and given to the row that asked, or to none once that row is gone.
#include <gtest/gtest.h>

#include <QTest>

#include <string>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "component/SourceFacts.h"

namespace mf::test {
namespace {

// Ten seconds: red to 0.8 s, blue to 1.4 s (10% of the file is 1 s), green to 5.3 s, yellow to
// 5.9 s (10% into 5 s to the end is 5.5 s), white to the end.
std::string SteppedColours() {
  return mftest::MakeMedia("row-picture-steps.mp4",
                           "-f lavfi -i color=c=red:s=160x90:r=25:d=0.8 -f lavfi -i color=c=blue:s=160x90:r=25:d=0.6 "
                           "-f lavfi -i color=c=green:s=160x90:r=25:d=3.9 "
                           "-f lavfi -i color=c=yellow:s=160x90:r=25:d=0.6 "
                           "-f lavfi -i color=c=white:s=160x90:r=25:d=4.1 "
                           "-filter_complex [0][1][2][3][4]concat=n=5[v] -map [v] -c:v mpeg4 -q:v 2");
}

std::string Magenta() {
  return mftest::MakeMedia("row-picture-magenta.mkv", "-f lavfi -i color=c=magenta:s=120x90:r=25:d=2 -c:v mpeg4");
}

// The colour at the picture's centre: r g b y w m, '-' for no picture, '?' for another.
char Colour(const QImage& picture) {
  if (picture.isNull()) return '-';
  const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  const auto high = [](int v) { return v > 180; };
  const auto low = [](int v) { return v < 80; };
  if (high(c.red()) && high(c.green()) && high(c.blue())) return 'w';
  if (high(c.red()) && high(c.green()) && low(c.blue())) return 'y';
  if (high(c.red()) && low(c.green()) && high(c.blue())) return 'm';
  if (high(c.red()) && low(c.green()) && low(c.blue())) return 'r';
  if (low(c.red()) && c.green() > 100 && low(c.blue())) return 'g';
  if (low(c.red()) && low(c.green()) && high(c.blue())) return 'b';
  return '?';
}

class TRowPictureTest : public TShellTest {
 protected:
  TFileListView& List() { return Form().FileList; }

  bool WaitForPictures() {
    return QTest::qWaitFor([&] { return !List().PicturesPending(); }, 20000);
  }

  QString Colours() {
    QString colours;
    for (int row = 0; row < List().RowCount(); ++row) colours += QLatin1Char(Colour(List().RowPicture(row)));
    return colours;
  }

  // A row as the intake makes it, without letting the window run: nothing posted back can
  // arrive before the test's next step.
  void AddProbedRow(const std::string& file) {
    TSourceFacts facts;
    std::string error;
    ASSERT_TRUE(ProbeSource(file, facts, error)) << error;
    const int row = List().AddRow(QString::fromStdString(file));
    List().SetRowFacts(row, std::move(facts));
  }
};

TEST_F(TRowPictureTest, VideoRowsShowTheFrameTenPercentIntoTheirPart) {
  const std::string steps = SteppedColours();
  const std::string tone = mftest::MakeMedia("row-picture-tone.wav", "-f lavfi -i sine=duration=2");
  const std::string notes = mftest::MakeTextFile("row-picture-notes.txt", "not a media file\n");
  Start();
  Prompt.FilesToOpen = {QString::fromStdString(steps), QString::fromStdString(tone), QString::fromStdString(notes)};
  Form().ButtonAddFile.click();
  ASSERT_EQ(List().RowCount(), 3);
  ASSERT_TRUE(WaitForPictures());
  EXPECT_EQ(Colours(), "b--") << "sound and an unreadable file have no frame";
  // Every row keeps the picture's room before its name, so the names line up.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const QPixmap shown = List().model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(shown.size(), QSize(RowPictureWidth, RowPictureHeight));
  }

  const struct {
    int64_t StartUs, EndUs;
    char Colour;
  } parts[] = {
      {5'000'000, 10'000'000, 'y'},
      {5'000'000, -1, 'y'},  // to the end of the file
      {0, 2'000'000, 'r'},
      {0, -1, 'b'},  // the whole file again
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(std::to_string(part.StartUs) + " to " + std::to_string(part.EndUs));
    List().SetRowPart(0, TFilePart{part.StartUs, part.EndUs, false});
    ASSERT_TRUE(WaitForPictures());
    EXPECT_EQ(Colour(List().RowPicture(0)), part.Colour);
  }
}

// Rows removed while their picture is read, or still waits to be, get none, and it goes to no
// row that took their place; the same file on two rows gives both its frame.
TEST_F(TRowPictureTest, APictureGoesOnlyToTheRowThatAskedForIt) {
  const std::string steps = SteppedColours(), magenta = Magenta();
  Start();
  const struct {
    const char* Name;
    std::vector<std::string> Files;
    std::vector<int> Removed;  // right after adding, in this order
    const char* Colours;
  } cases[] = {
      {"the one being read", {magenta, steps}, {0}, "b"},
      {"one waiting", {steps, magenta, steps}, {1}, "bb"},
      {"all but the last", {magenta, magenta, steps, magenta}, {0, 0, 1}, "b"},
      {"the same file twice", {steps, magenta, steps}, {}, "bmb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    List().Clear();
    for (const std::string& file : c.Files) AddProbedRow(file);
    for (int row : c.Removed) List().DeleteRow(row);
    ASSERT_TRUE(WaitForPictures());
    EXPECT_EQ(Colours(), c.Colours);
  }
  // Cleared while a picture is read: the rows added next wait for their own.
  AddProbedRow(magenta);
  List().Clear();
  AddProbedRow(steps);
  ASSERT_TRUE(WaitForPictures());
  EXPECT_EQ(Colours(), "b");
}

}  // namespace
}  // namespace mf::test
