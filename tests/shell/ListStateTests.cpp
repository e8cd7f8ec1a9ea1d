// The window's list kept in the user's state folder: saved as it changes, offered back after a
// run that did not end normally, and restarting a batch that a killed window left unfinished.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "shell/ListState.h"

namespace mf::test {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string ShortClip() {
  return mftest::MakeMedia("batch-a.mp4",
                           "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 "
                           "-c:v mpeg4 -c:a aac");
}
// Long enough to be caught converting.
std::string LongClip() {
  return mftest::MakeMedia("batch-long.mp4",
                           "-f lavfi -i testsrc=size=320x240:rate=25:duration=30 -f lavfi -i sine=duration=30 "
                           "-c:v mpeg4 -c:a aac");
}

// The rows on disk now; none while there is no file.
std::vector<TSavedRow> SavedNow() { return ReadSavedList().value_or(std::vector<TSavedRow>{}); }

class TListStateTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    ASSERT_TRUE(In.isValid() && Out.isValid());
  }

  QString Input(const std::string& fixture, const QString& name) {
    const QString path = In.filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(Q(fixture), path));
    return path;
  }

  void AddFiles(const QStringList& files) {
    Prompt.FilesToOpen = files;
    Form().ButtonAddFile.click();
    Prompt.FilesToOpen.clear();
  }

  QStringList Captions() {
    QStringList captions;
    for (int row = 0; row < Form().FileList.RowCount(); ++row) captions << Form().FileList.Caption(row);
    return captions;
  }

  std::vector<bool> Checks() {
    std::vector<bool> checks;
    for (int row = 0; row < Form().FileList.RowCount(); ++row) checks.push_back(Form().FileList.Checked(row));
    return checks;
  }

  bool WaitForBatchEnd() {
    return QTest::qWaitFor(
        [this] {
          const TMainWindow& form = Form();
          return !form.Converting && !form.BatchActive() && form.Converter.Tasks.Count() == 0;
        },
        180000);
  }

  QTemporaryDir In, Out;
};

// Saved as the user works, left behind by a window that never closed (a crash), offered at
// the next start: Yes brings the rows back as they were, each file probed again; No forgets them.
TEST_F(TListStateTest, AListLeftByACrashIsOfferedAndRestoredOrForgotten) {
  const QString first = Input(ShortClip(), "first.mp4");
  const QString second = Input(ShortClip(), "second.mp4");
  const QString gone = Input(ShortClip(), "gone.mp4");
  const TFilePart part{200000, 800000, true};
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "Yes" : "No");
    NewSettingsFolder();
    ASSERT_TRUE(QFile::exists(gone) || QFile::copy(first, gone));
    Start();
    Form().EditOutputFolder.setText(Out.path());
    AddFiles({first, second, gone});
    Form().FileList.SetChecked(1, false);
    Form().FileList.SetRowPart(0, part);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::vector<TSavedRow> saved = SavedNow();
          return saved.size() == 3 && !saved[1].Checked && saved[0].Part == part;
        },
        10000))
        << "the list was not saved as it changed";
    EXPECT_EQ(SavedNow()[0].File, first);
    // The program dies: no close, nothing cleaned up.
    Windows.reset();
    // A file of the list that went meanwhile comes back as a row that says why it cannot be read.
    ASSERT_TRUE(QFile::remove(gone));

    Start();
    Prompt.Messages.clear();
    Prompt.ConfirmationAnswer = answer;
    Form().OfferSavedList();
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Title, "Restore List");
    EXPECT_EQ(Prompt.Messages[0].Text, "Restore the 3 files from last time?");
    if (!answer) {
      EXPECT_EQ(Form().FileList.RowCount(), 0);
      EXPECT_FALSE(QFile::exists(ListStateFile()));
      continue;
    }
    EXPECT_EQ(Captions(), QStringList({first, second, gone}));
    EXPECT_EQ(Checks(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(Form().FileList.RowPart(0), part);
    EXPECT_EQ(Form().FileList.RowFacts(0).FileName, first.toStdString()) << "probed again";
    EXPECT_EQ(Form().FileList.SubItem(1, SubItemVideoSize), "160x120");
    EXPECT_EQ(Form().FileList.SubItem(2, SubItemProgress), "Error");
    EXPECT_FALSE(Form().FileList.FailureReason(2).isEmpty());
    Windows.reset();
  }
}

// Only a run that did not end normally leaves a list: closing the window, and emptying the
// list, remove it.
TEST_F(TListStateTest, ClosingTheWindowOrEmptyingTheListLeavesNothingToOffer) {
  const QString clip = Input(ShortClip(), "clip.mp4");
  const struct {
    const char* Name;
    void (*End)(TMainWindow&);
  } ways[] = {
      {"closed", [](TMainWindow& form) { ASSERT_TRUE(form.close()); }},
      {"Exit",
       [](TMainWindow& form) {
         // Exit ends the application's event loop, so it runs inside one.
         QTimer::singleShot(0, &form, [&form] { form.ExitAction.trigger(); });
         QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });  // should Exit not end it
         EXPECT_EQ(QApplication::exec(), 0);
       }},
      {"Clear All", [](TMainWindow& form) { form.ButtonClear.click(); }},
      {"rows removed",
       [](TMainWindow& form) {
         form.FileList.SelectRow(0);
         form.ButtonRemove.click();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    NewSettingsFolder();
    Start();
    AddFiles({clip});
    ASSERT_TRUE(QTest::qWaitFor([] { return SavedNow().size() == 1; }, 10000));
    way.End(Form());
    EXPECT_TRUE(QTest::qWaitFor([] { return !QFile::exists(ListStateFile()); }, 10000));
    Windows.reset();
    Start();
    Prompt.Messages.clear();
    Form().OfferSavedList();
    EXPECT_TRUE(Prompt.Messages.empty());
    Windows.reset();
  }
}

// Many changes in a row make one write; progress alone makes none.
TEST_F(TListStateTest, SavingIsCoalescedAndProgressIsNotSaved) {
  const QString clip = Input(ShortClip(), "clip.mp4");
  Start();
  TMainWindow& form = Form();
  AddFiles({clip});
  ASSERT_TRUE(QTest::qWaitFor([] { return SavedNow().size() == 1; }, 10000));
  QTest::qWait(1000);
  const int saves = form.ListSaves;
  for (int percent = 0; percent <= 100; ++percent)
    form.FileList.SetSubItem(0, SubItemProgress, QString::number(percent) + "%");
  QTest::qWait(1000);  // a save would have come by now
  EXPECT_EQ(form.ListSaves, saves);
  for (int click = 0; click < 51; ++click) form.FileList.SetChecked(0, click % 2 == 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.ListSaves > saves; }, 10000));
  QTest::qWait(1000);
  EXPECT_EQ(form.ListSaves, saves + 1);
  EXPECT_TRUE(SavedNow().at(0).Checked);
  EXPECT_EQ(SavedNow().at(0).Result, "") << "a percentage is no result";
}

// The window program, killed in the middle of a batch, leaves its list; the next start
// restores it: the row it had converted keeps its result and stays unchecked, the row it was
// converting and the row waiting are checked, and Convert converts just those two.
TEST_F(TListStateTest, AKilledWindowsBatchRestartsItsUnfinishedRows) {
  const QString first = Input(ShortClip(), "first.mp4");
  const QString second = Input(LongClip(), "second.mp4");
  const QString third = Input(ShortClip(), "third.mp4");
  {
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.setValue("Output Folder", Out.path());
    settings.setValue("ComboOutputFormat", 0);  // iPhone: quick to convert
    settings.setValue("Overwrite", 0);
    settings.setValue("DropDownItems", 27);
    settings.setValue("LetterBox", 0);
    settings.setValue("SimultaneousConversions", 1);
  }

  QProcess window;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", ConfigDir->path());
  // XDG_STATE_HOME and the message buses are this test's already.
  window.setProcessEnvironment(environment);
  window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  window.start(QStringLiteral(MF_BIN_DIR "/marrowfin"), {"--convert", first, second, third});
  ASSERT_TRUE(window.waitForStarted(10000)) << window.errorString().toStdString();
  const bool caught = QTest::qWaitFor(
      [] {
        const std::vector<TSavedRow> saved = SavedNow();
        return saved.size() == 3 && saved[0].Batch == TRowBatchState::Ended && saved[0].Result.startsWith("Done") &&
               saved[1].Batch == TRowBatchState::Converting;
      },
      120000);
  window.kill();
  ASSERT_TRUE(window.waitForFinished(10000));
  ASSERT_TRUE(caught) << "the window never saved its batch converting the second file";
  const std::vector<TSavedRow> left = SavedNow();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[2].Batch, TRowBatchState::Waiting);

  Start();
  TMainWindow& form = Form();
  Prompt.ConfirmationAnswer = true;
  form.OfferSavedList();
  ASSERT_EQ(Prompt.Messages.size(), 1u);
  EXPECT_EQ(Prompt.Messages[0].Text, "Restore the 3 files from last time?");
  ASSERT_EQ(Captions(), QStringList({first, second, third}));
  EXPECT_EQ(Checks(), std::vector<bool>({false, true, true}));
  EXPECT_TRUE(form.FileList.SubItem(0, SubItemProgress).startsWith("Done"));
  EXPECT_EQ(form.FileList.OutputFile(0), QDir(Out.path()).filePath("first.mp4"));
  EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), "");
  EXPECT_EQ(form.FileList.SubItem(2, SubItemProgress), "");

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(QDir(Out.path()).entryList(QDir::Files, QDir::Name), QStringList({"first.mp4", "second.mp4", "third.mp4"}));
  const mftest::TProbe probe = mftest::Probe(QDir(Out.path()).filePath("second.mp4").toStdString());
  ASSERT_TRUE(probe.Ok);
  EXPECT_NEAR(probe.Duration(), 30.0, 0.3);
  // The batch ended: nothing of it is left to restart.
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        const std::vector<TSavedRow> saved = SavedNow();
        return saved.size() == 3 && std::all_of(saved.begin(), saved.end(),
                                                [](const TSavedRow& row) { return row.Batch == TRowBatchState::None; });
      },
      10000));
}

}  // namespace
}  // namespace mf::test
