// Add Files: the rows made from what the media probe says of each chosen file, the cells
// cleared before, and the intake's own state while it lets the window run between files.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QTest>

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdint>
#include <limits>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "shell/FileIntake.h"

namespace mf::test {
namespace {

// The media cells and the state cells of a row: caption, then "Video Size" ... "Frames".
// The output's picture size and bytes are the plan's (OutputPlanTests.cpp), left out here.
QStringList RowCells(const TFileListView& list, int row) {
  QStringList cells = {list.Caption(row)};
  for (int subItem = 0; subItem < SubItemCount; ++subItem)
    if (subItem != SubItemResolution && subItem != SubItemEstimate) cells << list.SubItem(row, subItem);
  return cells;
}

TEST(FileIntakeTextTest, DurationCellIsWholeSecondsOrUnknown) {
  struct TCase {
    int64_t DurationUs;
    const char* Text;
  };
  const TCase cases[] = {
      {59'900'000, "00:00:59"},  // cut, not rounded
      {3'600'000'000, "01:00:00"},
      {3'725'000'000, "01:02:05"},
      {360'000'000'000, "100:00:00"},  // more hour digits as needed
      {0, "00:00:00"},
      {std::numeric_limits<int64_t>::min(), "Unknown"},  // the library's no-timestamp value
      {-2'000'000, "Unknown"},
      {-500'000, "Unknown"},  // under a second, still not a length
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.DurationUs);
    EXPECT_EQ(DurationCellText(c.DurationUs), c.Text);
  }
}

TEST(FileIntakeTextTest, FrameRateIsRoundedToTwoDecimalsHalvesToEven) {
  struct TCase {
    int Num, Den;
    const char* Text;
  };
  const TCase cases[] = {
      {30000, 1001, "29.97"}, {25, 1, "25"},       {24000, 1001, "23.98"}, {15000, 1001, "14.99"},
      {1001, 8, "125.12"},    {1003, 8, "125.38"},  // 12512.5 and 12537.5 hundredths: to even
      {5, 2, "2.5"},          {0, 0, " "},         {90000, 0, " "},        {0, 1, " "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Num) + "/" + std::to_string(c.Den));
    EXPECT_EQ(FrameRateText(c.Num, c.Den), c.Text);
  }
}

TEST_F(TShellTest, AddFilesMakesOneCheckedRowPerFileFromTheProbe) {
  const std::string ntsc = mftest::MakeMedia(
      "intake-ntsc.mp4",
      "-f lavfi -i testsrc=size=320x240:rate=30000/1001:duration=2 -f lavfi -i sine=duration=2 -c:v mpeg4 -c:a aac");
  const std::string pal =
      mftest::MakeMedia("intake-pal.avi", "-f lavfi -i testsrc=size=720x576:rate=25:duration=1 -c:v mpeg4");
  const std::string tone = mftest::MakeMedia("intake-tone.wav", "-f lavfi -i sine=duration=3");
  const std::string notes = mftest::MakeTextFile("intake-notes.txt", "not a media file\n");
  Start();
  TMainWindow& form = Form();
  form.FileList.AddRow("/media/earlier.avi");
  Prompt.FilesToOpen = {QString::fromStdString(ntsc), QString::fromStdString(notes), QString::fromStdString(tone),
                        QString::fromStdString(pal)};

  form.ButtonAddFile.click();

  ASSERT_EQ(Prompt.OpenDialogs.size(), 1u);
  const TOpenDialogSettings& dialog = Prompt.OpenDialogs[0];
  EXPECT_TRUE(dialog.AllowMultiSelect && dialog.HideReadOnly && dialog.FileMustExist && dialog.EnableSizing);
  EXPECT_EQ(dialog.Filter, form.AddFilesDialog.Filter);
  const QStringList expected[] = {
      {QString::fromStdString(ntsc), "320x240", "29.97", "00:00:02", "intake-ntsc.mp4", "", "", ""},
      {QString::fromStdString(notes), "", "", "", "", "Error", "", ""},
      {QString::fromStdString(tone), " ", " ", "00:00:03", "intake-tone.mp4", "", "", ""},
      {QString::fromStdString(pal), "720x576", "25", "00:00:01", "intake-pal.mp4", "", "", ""},
  };
  QCoreApplication::processEvents();
  ASSERT_EQ(form.FileList.RowCount(), 5) << "appended, in the dialog's order";
  for (int row = 1; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RowCells(form.FileList, row), expected[row - 1]);
    EXPECT_EQ(form.FileList.Checked(row), row != 2) << "a file the probe rejects is left out of the batch";
  }
  EXPECT_FALSE(form.AddingFiles);
  EXPECT_TRUE(Prompt.Messages.empty());
  EXPECT_EQ(form.Converter.Probe.StreamCount, -1) << "no file is kept open behind the list";
}

// A file that cannot be converted says why in words as soon as it is added, and stays out of
// the batch; the details pane keeps every reason, the batch's own failures too.
TEST_F(TShellTest, UnreadableFilesSayWhyAtOnceAndTheDetailsKeepEveryReason) {
  const std::string whole =
      mftest::MakeMedia("intake-whole.mp4", "-f lavfi -i testsrc=size=160x120:rate=25:duration=2 -c:v mpeg4");
  const QString notes = QString::fromStdString(mftest::MakeTextFile("intake-words.txt", "not a media file\n"));
  const QString empty = QString::fromStdString(mftest::MakeTextFile("intake-empty.mp4", ""));
  // A recording cut off before its index: MP4 writes the index last.
  const QString cut = QFileInfo(QString::fromStdString(whole)).dir().filePath("intake-cut.mp4");
  QFile::remove(cut);
  ASSERT_TRUE(QFile::copy(QString::fromStdString(whole), cut));
  ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() / 2));
  QTemporaryDir out;
  Start();
  TMainWindow& form = Form();
  form.EditOutputFolder.setText(out.path());
  Prompt.FilesToOpen = {notes, cut, empty, QString::fromStdString(whole)};

  form.ButtonAddFile.click();

  struct TCase {
    QString File;
    const char* Reason;
  };
  const TCase cases[] = {
      {notes, "not a media file"},
      {cut, "the file is incomplete: its index is missing"},
      {empty, "the file is empty"},
  };
  ASSERT_EQ(form.FileList.RowCount(), 4);
  QStringList logged;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(cases[row].Reason);
    EXPECT_EQ(form.FileList.SubItem(row, SubItemProgress), "Error");
    EXPECT_FALSE(form.FileList.Checked(row));
    const QString tip = form.FileList.model()->index(row, 1).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(tip, QString::fromLatin1(cases[row].Reason));
    logged << cases[row].File + ": " + cases[row].Reason;
  }
  EXPECT_TRUE(form.FileList.Checked(3));
  EXPECT_EQ(form.FailureLog.Entries(), logged);
  EXPECT_FALSE(form.FailureLog.isVisible());
  form.ButtonShowDetails.click();
  EXPECT_TRUE(form.FailureLog.isVisible());
  EXPECT_TRUE(form.FailureLog.toPlainText().contains(cases[1].File + ": " + cases[1].Reason));

  // Checked again by hand, the text file fails in the batch; its reason joins the others.
  form.FileList.SetChecked(3, false);
  form.FileList.SetChecked(0, true);
  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.Converting && !form.BatchActive(); }, 60000));
  ASSERT_EQ(form.FailureLog.Entries().size(), 4);
  EXPECT_EQ(form.FailureLog.Entries().mid(0, 3), logged);
  EXPECT_TRUE(form.FailureLog.Entries()[3].startsWith(notes + ": ")) << form.FailureLog.Entries()[3].toStdString();
}

// Before the dialog, every row's "Progress" and "Frames" go and the converter's tasks are
// dropped, even when the dialog is then cancelled; while converting nothing happens at all.
TEST_F(TShellTest, AddFilesClearsTheLastBatchsResultsAndACancelledDialogAddsNothing) {
  const std::string clip =
      mftest::MakeMedia("intake-clear.mp4", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -c:v mpeg4");
  Start();
  TMainWindow& form = Form();
  // A folder of the test's own: the planned names depend on what the folder holds.
  const QTemporaryDir out;
  form.EditOutputFolder.setText(out.path());
  const char* const results[][2] = {{"Done", "25"}, {"Fail", " "}, {"Error", ""}, {"Abort", "3"}};
  for (const auto& result : results) {
    const int row = form.FileList.AddRow(QString::fromStdString(clip));
    form.FileList.SetSubItem(row, SubItemVideoSize, "160x120");
    form.FileList.SetSubItem(row, SubItemProgress, result[0]);
    form.FileList.SetSubItem(row, SubItemFrames, result[1]);
  }
  ASSERT_GE(form.Converter.RegisterTask(clip, nullptr), 0) << form.Converter.LastError;

  form.Converting = true;
  form.ButtonAddFile.click();
  EXPECT_TRUE(Prompt.OpenDialogs.empty()) << "refused while converting";
  EXPECT_EQ(form.FileList.SubItem(0, SubItemProgress), "Done");
  EXPECT_EQ(form.Converter.Tasks.Count(), 1);

  form.Converting = false;
  Prompt.FilesToOpen.clear();  // Cancel
  form.AddFilesAction.trigger();
  EXPECT_EQ(Prompt.OpenDialogs.size(), 1u);
  ASSERT_EQ(form.FileList.RowCount(), 4);
  // "Error" is what the intake found of the file, not a batch's result: it stays. The same
  // file on three converting rows gets three names.
  QCoreApplication::processEvents();
  const char* const planned[] = {"intake-clear.mp4", "intake-clear-1.mp4", "", "intake-clear-3.mp4"};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RowCells(form.FileList, row), QStringList({QString::fromStdString(clip), "160x120", "", "", planned[row],
                                                         row == 2 ? "Error" : "", "", ""}));
  }
  EXPECT_EQ(form.Converter.Tasks.Count(), 0);
  EXPECT_FALSE(form.AddingFiles);
  EXPECT_TRUE(Prompt.Messages.empty());
}

// The intake lets the window run between files. An Add Files then starts no second intake
// and leaves AddingFiles set, so Convert stays refused until every file is in.
TEST_F(TShellTest, AddFilesDuringAnIntakeStartsNoSecondOne) {
  const std::string a =
      mftest::MakeMedia("intake-a.mp4", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -c:v mpeg4");
  const std::string b =
      mftest::MakeMedia("intake-b.mp4", "-f lavfi -i testsrc=size=176x144:rate=10:duration=1 -c:v mpeg4");
  Start();
  TMainWindow& form = Form();
  form.EditOutputFolder.setText(QDir::tempPath());
  Prompt.FilesToOpen = {QString::fromStdString(a), QString::fromStdString(b)};
  bool ran = false, addingAfterSecond = false, convertingAfterConvert = true;
  int rowsMeanwhile = -1;
  // Delivered by the intake's own event processing after its first file.
  QMetaObject::invokeMethod(
      &form,
      [&] {
        ran = true;
        rowsMeanwhile = form.FileList.RowCount();
        form.ButtonAddFile.click();
        addingAfterSecond = form.AddingFiles;
        form.ButtonConvert.click();
        convertingAfterConvert = form.Converting;
      },
      Qt::QueuedConnection);

  form.ButtonAddFile.click();

  ASSERT_TRUE(ran) << "the intake did not let the window run";
  EXPECT_EQ(rowsMeanwhile, 1);
  EXPECT_EQ(Prompt.OpenDialogs.size(), 1u);
  EXPECT_TRUE(addingAfterSecond);
  EXPECT_FALSE(convertingAfterConvert);
  EXPECT_TRUE(Prompt.Messages.empty());
  EXPECT_EQ(form.FileList.RowCount(), 2);
  EXPECT_EQ(form.FileList.SubItem(1, SubItemVideoSize), "176x144");
  EXPECT_FALSE(form.AddingFiles);
}

}  // namespace
}  // namespace mf::test
