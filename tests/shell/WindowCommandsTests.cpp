// The window as a desktop user drives it: keys, several rows at once, the output folder and a
// converted file handed to the desktop, the boxes a profile leaves without choices, the
// output-format list's row count on every style, and messages that say what to do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "ShellFixture.h"
#include "profiles/Catalogue.h"
#include "shell/DialogPrompt.h"

namespace mf::test {
namespace {

constexpr int WavRow = 17;  // "WAV - Waveform Audio (*.wav)"
constexpr int AviRow = 22;  // "AVI - Audio Video Interleave (*.avi)"

QStringList Captions(const TFileListView& list) {
  QStringList captions;
  for (int row = 0; row < list.RowCount(); ++row) captions << list.Caption(row);
  return captions;
}

class TWindowCommandsTest : public TShellTest {
 protected:
  TMainWindow& StartActive() {
    Start();
    QApplication::setActiveWindow(&Form());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
    return Form();
  }
};

TEST_F(TWindowCommandsTest, KeysReachTheirCommands) {
  TMainWindow& form = StartActive();
  TUrlRecorder desktop;
  struct TCase {
    const char* Name;
    QKeyCombination Key;
    std::function<bool()> Happened;
  };
  const TCase cases[] = {
      {"Ctrl+O: Add Files", Qt::CTRL | Qt::Key_O, [&] { return Prompt.OpenDialogs.size() == 1; }},
      {"Ctrl+Shift+O: Add Folder", Qt::CTRL | Qt::SHIFT | Qt::Key_O, [&] { return Prompt.PickerStarts.size() == 1; }},
      {"Ctrl+Return: Convert", Qt::CTRL | Qt::Key_Return,
       [&] { return !Prompt.Messages.empty() && Prompt.Messages.back().Text == "Please Add Files To Convert!"; }},
      {"F1: Help", QKeyCombination(Qt::Key_F1),
       [&] { return desktop.Urls.size() == 1 && desktop.Urls[0].toLocalFile() == form.HelpFile; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    form.ComboAudioBitrate.setFocus();  // anywhere in the window
    QTest::keyClick(&form.ComboAudioBitrate, c.Key.key(), c.Key.keyboardModifiers());
    EXPECT_TRUE(c.Happened());
  }

  // Esc stops only a running batch, and asks first.
  QTest::keyClick(&form.FileList, Qt::Key_Escape);
  EXPECT_EQ(Prompt.Messages.size(), 1u) << "nothing runs, nothing to ask";

  // Ctrl+Q ends the program as closing does.
  QTest::keyClick(&form.FileList, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(TWindowCommandsTest, DeleteRemovesEverySelectedRowWhenTheListHasTheFocus) {
  TMainWindow& form = StartActive();
  TFileListView& list = form.FileList;
  for (const char* name : {"/m/a.avi", "/m/b.avi", "/m/c.avi", "/m/d.avi"}) list.AddRow(name);
  const auto selectRows = [&list](std::initializer_list<int> rows) {
    list.clearSelection();
    for (int row : rows)
      list.selectionModel()->select(list.model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };

  selectRows({1, 3});
  form.ComboVideoBitrate.setFocus();
  QTest::keyClick(&form.ComboVideoBitrate, Qt::Key_Delete);
  EXPECT_EQ(list.RowCount(), 4) << "Delete in a box removes no rows";

  form.Converting = true;
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(list.RowCount(), 4) << "no row leaves the list while converting";
  form.Converting = false;

  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(Captions(list), QStringList({"/m/a.avi", "/m/c.avi"}));

  selectRows({0, 1});
  form.ButtonRemove.click();
  EXPECT_EQ(list.RowCount(), 0);
}

// The folder goes to the file manager; a "Done" row's file, and only that, to its program.
TEST_F(TWindowCommandsTest, OutputFolderAndConvertedFilesOpenOnTheDesktop) {
  TMainWindow& form = StartActive();
  TUrlRecorder desktop;
  QTemporaryDir out;
  EXPECT_TRUE(form.EditOutputFolder.isEnabled() && form.EditOutputFolder.isReadOnly())
      << "drawn as text, not as a faint placeholder";

  form.EditOutputFolder.clear();
  form.ButtonOpenOutputFolder.click();
  ASSERT_EQ(Prompt.Messages.size(), 1u);
  EXPECT_EQ(Prompt.Messages[0].Text, "Please select an output folder!");
  form.EditOutputFolder.setText(out.path());
  form.OpenOutputFolderAction.trigger();
  ASSERT_EQ(desktop.Urls.size(), 1);
  EXPECT_EQ(desktop.Urls[0], QUrl::fromLocalFile(out.path()));

  const QString converted = out.filePath("a.mp4");
  QFile file(converted);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TFileListView& list = form.FileList;
  list.AddRow("/m/a.avi");
  list.AddRow("/m/b.avi");
  list.SetSubItem(0, SubItemProgress, "Done");
  list.SetOutputFile(0, converted);
  list.SetSubItem(1, SubItemProgress, "Fail");
  list.SetOutputFile(1, out.filePath("b.mp4"));

  desktop.Urls.clear();
  list.setFocus();
  list.setCurrentIndex(list.model()->index(1, 0));
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_TRUE(desktop.Urls.isEmpty()) << "a failed row has no file to open";
  const QRect firstRow = list.visualRect(list.model()->index(0, 2));
  // A double-click's first press comes as a click of its own.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
  EXPECT_EQ(desktop.Urls.size(), 1) << "double-click";
  list.setCurrentIndex(list.model()->index(0, 0));
  QTest::keyClick(&list, Qt::Key_Enter);
  EXPECT_EQ(desktop.Urls, QList<QUrl>({QUrl::fromLocalFile(converted), QUrl::fromLocalFile(converted)}));
  // A row done by copying what fits has its file too.
  list.SetSubItem(0, SubItemProgress, "Done (video copied)");
  QTest::keyClick(&list, Qt::Key_Enter);
  EXPECT_EQ(desktop.Urls.size(), 3);

  ASSERT_TRUE(QFile::remove(converted));
  Prompt.Messages.clear();
  QTest::keyClick(&list, Qt::Key_Enter);
  ASSERT_EQ(Prompt.Messages.size(), 1u);
  EXPECT_EQ(Prompt.Messages[0].Text, "The converted file is no longer there: " + converted);
}

TEST_F(TWindowCommandsTest, AnAudioOnlyProfileGreysOutThePicturesBoxes) {
  TMainWindow& form = StartActive();
  const auto pictureBoxesEnabled = [&form] {
    return QList<bool>({form.ComboVideoCodec.isEnabled(), form.ComboVideoSize.isEnabled(),
                        form.ComboVideoBitrate.isEnabled(), form.ComboVideoFramerate.isEnabled(),
                        form.ComboLetterBox.isEnabled(), form.ComboAspectRatio.isEnabled()});
  };
  const QList<bool> on(6, true), off(6, false);
  ChooseFormatRow(form, WavRow);
  EXPECT_EQ(pictureBoxesEnabled(), off);
  EXPECT_TRUE(form.ComboAudioBitrate.isEnabled());
  // The end of a batch switches the boxes back on, but not these.
  form.DisableControls();
  form.EnableControls();
  EXPECT_EQ(pictureBoxesEnabled(), off);
  ChooseFormatRow(form, AviRow);
  EXPECT_EQ(pictureBoxesEnabled(), on);
}

// Styles that open the list as a menu around the chosen row would show every row.
TEST_F(TWindowCommandsTest, TheOutputFormatListShowsTheChosenRowCountOnEveryStyle) {
  TMainWindow& form = StartActive();
  Options().DropDownRowsBox.setValue(30);
  const QString before = QApplication::style()->name();
  for (const QString& style : QStyleFactory::keys()) {
    SCOPED_TRACE(style.toStdString());
    QApplication::setStyle(style);
    form.ComboOutputFormat.showPopup();
    QAbstractItemView& view = *form.ComboOutputFormat.view();
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.isVisible(); }, 2000));
    const int rowHeight = view.sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    EXPECT_NEAR(static_cast<double>(view.viewport()->height()) / rowHeight, 30.0, 1.0);
    form.ComboOutputFormat.hidePopup();
  }
  QApplication::setStyle(before);
}

TEST_F(TWindowCommandsTest, HelpThatCannotBeOpenedSaysWhereTheFileIs) {
  TMainWindow& form = StartActive();
  form.HelpFile = QStringLiteral("/nowhere/help.html");
  form.OpenHelpAction.trigger();
  ASSERT_EQ(Prompt.Messages.size(), 1u);
  EXPECT_EQ(Prompt.Messages[0].Text, "The help file is missing: /nowhere/help.html");

  // A desktop without a browser: no program to hand the page to.
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir emptyFolder;
  qputenv("PATH", emptyFolder.path().toLocal8Bit());
  qunsetenv("BROWSER");
  form.HelpFile = QDir(QStringLiteral(MF_BIN_DIR)).filePath("help.html");
  form.OpenHelpAction.trigger();
  qputenv("PATH", path);
  ASSERT_EQ(Prompt.Messages.size(), 2u);
  EXPECT_EQ(Prompt.Messages[1].Text, "No program is set up to open web pages. The help is the file " + form.HelpFile +
                                         ", which any web browser opens.");
}

// A short question makes a narrow box; its title must still fit in the title bar.
TEST_F(TWindowCommandsTest, MessageBoxesAreWideEnoughForTheirTitles) {
  TMainWindow& form = StartActive();
  TDialogPrompt prompt;
  struct TCase {
    const char* Title;
    std::function<void()> Ask;
  };
  const TCase cases[] = {
      {"Confirmation", [&] { prompt.Confirmation(&form, QStringLiteral("Confirmation"), QStringLiteral("Stop?")); }},
      {"Information", [&] { prompt.Information(&form, QStringLiteral("Done")); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    int width = -1, needed = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      width = box->width();
      needed = TitleWidthNeeded(ShownWindowTitle(box->windowTitle()), box->font());
      box->done(QMessageBox::No);
    });
    c.Ask();
    EXPECT_GE(width, needed);
  }
}

}  // namespace
}  // namespace mf::test
