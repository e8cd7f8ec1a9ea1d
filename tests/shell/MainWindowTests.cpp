// The main window: start-up, the output-format selection, the commands and when they are
// refused, the volume slider, closing, and a layout that cuts nothing off.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeySequence>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "binding/CodecLibraries.h"
#include "profiles/Catalogue.h"
#include "profiles/OptionSets.h"
#include "shell/SettingsStore.h"

namespace mf::test {
namespace {

// Row numbers here are indices into the output format table, as taken by OutputFormatRowEntry and
// SelectedFormatRow, not positions in the shown list, which also holds headings and separators.
constexpr int WavRow = 17;         // "WAV - Waveform Audio (*.wav)"
constexpr int AviRow = 22;         // "AVI - Audio Video Interleave (*.avi)"
// FirstShowAppliesTheStoredOrTheFirstProfile expects this row whenever the stored row is absent or
// cannot be used.
constexpr int EverywhereRow = 41;  // "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", a fresh start's

// Returns the item texts in shown order, or an empty list for an empty box, so a comparison with a
// literal list checks both the order and the count.
QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

// Everything the profile boxes show: their items and selections.
QStringList OptionBoxState(const TMainWindow& form) {
  // Each line joins the box's object name, all its items separated by '|' and its current text
  // after '@'. Two windows compare equal only if every box has the same items in the same order
  // and the same selection. The name prefix shows in a failure which box differs.
  QStringList state;
  for (const QComboBox* box : {&form.ComboVideoCodec, &form.ComboVideoSize, &form.ComboVideoBitrate,
                               &form.ComboVideoFramerate, &form.ComboAudioCodec, &form.ComboAudioBitrate,
                               &form.ComboAudioChannels, &form.ComboSamplingRate, &form.ComboAspectRatio})
    state << box->objectName() + ": " + Items(*box).join('|') + " @" + box->currentText();
  return state;
}

// Reads the Output sub-item of each row in row order, so a test can see which rows a profile
// change rewrote and what names they got.
QStringList OutputColumn(const TMainWindow& form) {
  QStringList cells;
  for (int row = 0; row < form.FileList.RowCount(); ++row) cells << form.FileList.SubItem(row, SubItemOutput);
  return cells;
}

// Start-up runs inside the TShellWindows constructor, so there is no Start() call here; the window
// must report the failure, show one message and stop before any later step.
TEST(MainWindowStartupTest, MissingLibraryFolderTellsTheUserAndEndsBeforeTheWindowIsUsed) {
  // Another test in this process may have bound the libraries; a bound process never reloads.
  UnloadCodecLibraries();
  QTemporaryDir config;
  // Sends user-scope INI settings to the temporary folder, so no real user settings are read and
  // the file check at the end shows whether settings were touched.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
  QTemporaryDir executableFolder;  // holds no "Common Files"
  TScriptedPrompt prompt;

  // Start-up happens here, with the prompt recording messages instead of showing them.
  TShellWindows windows(prompt, executableFolder.path());

  EXPECT_TRUE(windows.StartupFailed());
  ASSERT_EQ(prompt.Messages.size(), 1u);
  EXPECT_EQ(prompt.Messages[0].Title, "Information");
  EXPECT_EQ(prompt.Messages[0].Text, "Some files are missing. Please re-install this software");
  EXPECT_FALSE(windows.Main().isVisible());
  // An empty format box proves that the steps after the library check never ran.
  EXPECT_EQ(windows.Main().ComboOutputFormat.count(), 0) << "later start-up steps ran";
  // The path is relative to the redirected settings folder set above.
  EXPECT_FALSE(QFile::exists(config.filePath("Kestrovo/Marrowfin.ini"))) << "settings were loaded";
}

// The window's state straight after Start(), with no settings stored beforehand and no user
// action.
TEST_F(TShellTest, StartUpBuildsTheWindowInItsStartState) {
  Start();
  TMainWindow& form = Form();

  EXPECT_TRUE(Prompt.Messages.empty());
  EXPECT_EQ(form.windowTitle(), "Marrowfin");
  // The help file is looked up in the build's binary folder.
  EXPECT_EQ(form.HelpFile, QDir(MF_BIN_DIR).filePath("help.html"));
  // The box holds exactly one shown entry for each element of FormatListItems, headings and
  // separators included.
  EXPECT_EQ(form.ComboOutputFormat.count(), int(std::size(FormatListItems)));
  EXPECT_EQ(form.ComboOutputFormat.maxVisibleItems(), 27) << "the spin box's start value";
  // Slider position 5 stands for 100%, as the volume test's table also shows.
  EXPECT_EQ(form.VolumeSlider.value(), 5);
  EXPECT_EQ(form.LabelVolume.text(), "100%");
  EXPECT_EQ(form.VolumePercent, 100);
  EXPECT_EQ(Items(form.ComboAspectRatio), QStringList({"Original", "4:3 (Standard", "16:9 (Wide Screen)"}));
  EXPECT_EQ(form.ComboAspectRatio.currentText(), "Original");
  EXPECT_EQ(Items(form.ComboLetterBox), QStringList({"None", "LetterBox"}));
  EXPECT_EQ(form.ComboLetterBox.currentText(), "None");
  EXPECT_FALSE(form.BatchActive());
  EXPECT_EQ(form.StatusPanelText(0), "Ready");
  // Both sides are compared as std::string so that the test does not depend on how the filter is
  // encoded on the Qt side.
  EXPECT_EQ(form.AddFilesDialog.Filter.toStdString(), std::string(OpenDialogFilter()));
  EXPECT_TRUE(form.AddFilesDialog.HideReadOnly && form.AddFilesDialog.FileMustExist &&
              form.AddFilesDialog.EnableSizing);
}

// Each case writes its own settings file before Start(), so the first show reads it. It then
// compares the chosen row, the caption, the extension and every option box against a reference
// window.
TEST_F(TShellTest, FirstShowAppliesTheStoredOrTheFirstProfile) {
  struct TCase {
    const char* Name;
    // The exact INI line text, newline included, so it can be spliced into the file below.
    QByteArray Stored;  // "ComboOutputFormat" line, or none
    int Row;
  };
  // Row 0 and row 22 are kept as stored. -1, the separator row and a row past the table each fall
  // back to EverywhereRow instead of failing.
  const TCase cases[] = {
      {"first run", "", EverywhereRow},
      {"stored row", "ComboOutputFormat=22\n", AviRow},
      {"stored first row", "ComboOutputFormat=0\n", 0},
      {"stored -1", "ComboOutputFormat=-1\n", EverywhereRow},
      {"stored separator row", "ComboOutputFormat=19\n", EverywhereRow},
      {"stored row past the list", "ComboOutputFormat=50\n", EverywhereRow},
  };
  // Each case gets a fresh settings folder and fresh windows. The reset at the end of the loop
  // makes the next Start() build everything anew.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    // "%20" is how QSettings escapes a space in an INI key, so this line sets the "Output Folder"
    // key to an empty value.
    StoreSettings("Output%20Folder=\n" + c.Stored + "Overwrite=0\nDropDownItems=27\nLetterBox=0\n");
    Start();
    TMainWindow& form = Form();
    // OutputFormatRowEntry yields null for a row that is not a profile; the ASSERT ends the case
    // before it is dereferenced.
    const TProfileRow* entry = OutputFormatRowEntry(c.Row);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(form.SelectedFormatRow(), c.Row);
    EXPECT_EQ(form.ComboOutputFormat.currentText().toStdString(), entry->Caption);
    EXPECT_EQ(form.PreviousFormatRow, c.Row);
    EXPECT_EQ(form.OutputExtension(), std::string(entry->Extension));
    // The boxes hold what the profile offers, not their designed start items.
    TMainWindow reference(Prompt, QStringLiteral(MF_BIN_DIR));
    reference.SelectIndex(TOptionBox::OutputFormat, c.Row);
    ApplyProfileControls(reference);
    EXPECT_EQ(OptionBoxState(form), OptionBoxState(reference));
    // Destroys this case's windows so that the next iteration's Start() does not reuse them.
    Windows.reset();
  }
}

// The list shows today's profiles first, then the audio, the older formats and the devices,
// each group under a heading; the rows keep their numbers.
TEST_F(TShellTest, TheFormatListShowsGroupsUnderHeadingsModernFirst) {
  // Walks every shown entry, sorting each one into a profile caption or a heading by its item
  // data.
  Start();
  const QComboBox& list = Form().ComboOutputFormat;
  QStringList headings;
  QStringList captions;
  for (int shown = 0; shown < list.count(); ++shown) {
    // Profile entries carry their table row as item data. Headings and separators carry no valid
    // data.
    const QVariant row = list.itemData(shown);
    if (row.isValid()) {
      // The stored row must resolve to a profile whose caption matches the shown text.
      const TProfileRow* entry = OutputFormatRowEntry(row.toInt());
      ASSERT_NE(entry, nullptr) << shown;
      EXPECT_EQ(list.itemText(shown).toStdString(), entry->Caption);
      captions << list.itemText(shown);
    } else if (list.itemData(shown, Qt::AccessibleDescriptionRole).toString() != "separator") {
      headings << list.itemText(shown);
      // Headings must be disabled, so they cannot be chosen from the list.
      EXPECT_FALSE(list.model()->flags(list.model()->index(shown, 0)) & Qt::ItemIsEnabled);
    }
  }
  EXPECT_EQ(headings, QStringList({"Today's Video", "Audio", "Older Formats", "Devices"}));
  EXPECT_EQ(list.itemText(0), "Today's Video");
  ASSERT_EQ(captions.size(), int(OutputFormatTable.size())) << "every profile once";
  EXPECT_EQ(captions.front(), "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)");
  // Checks order by the positions of the two captions in the collected list of profile captions.
  const auto before = [&captions](const char* earlier, const char* later) {
    EXPECT_LT(captions.indexOf(earlier), captions.indexOf(later)) << earlier << " / " << later;
  };
  before("MP4 - Fit to a File Size (*.mp4)", "MKV - Keep Streams, Change Container (*.mkv)");
  before("MP4 - Keep Streams, Change Container (*.mp4)", "Opus Audio (*.opus)");
  before("WMA - Windows Media Audio (*.wma)", "3GP - Mobile Video Format (*.3gp)");
  before("WMV - Windows Media Video (*.wmv)", "iPhone (*.mp4)");
  EXPECT_EQ(captions.back(), "PS3 Video (*.mp4)");
}

// The arrow keys pass headings and separators, in the closed box and in its open list; a
// heading chosen in code changes nothing.
TEST_F(TShellTest, KeysPassHeadingsAndSeparatorsOfTheFormatList) {
  // Each key is tried twice, from the same starting row: once in the closed box and once in its
  // open popup list.
  Start();
  TMainWindow& form = Form();
  QComboBox& list = form.ComboOutputFormat;
  // Maps a caption to its table row through the profile's id, so the cases can name profiles by
  // caption.
  const auto rowOf = [](const char* caption) {
    return OutputFormatRowOfProfile(FindProfileByCaption(caption)->ProfileId);
  };
  struct TCase {
    const char* From;
    Qt::Key Key;
    const char* To;
  };
  // Every starting row sits at a group edge. Up from the first profile stays put, because only a
  // heading lies above it. Down from the last profile of a group lands on the first profile of the
  // next group, passing the separator and the heading.
  const TCase cases[] = {
      {"MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", Qt::Key_Up, "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)"},
      {"MP4 - Keep Streams, Change Container (*.mp4)", Qt::Key_Down, "Opus Audio (*.opus)"},
      {"Opus Audio (*.opus)", Qt::Key_Up, "MP4 - Keep Streams, Change Container (*.mp4)"},
      {"iPhone Wide Screen (*.mp4)", Qt::Key_Down, "iPod (*.mp4)"},
      {"iPod (*.mp4)", Qt::Key_Up, "iPhone Wide Screen (*.mp4)"},
      {"WMV - Windows Media Video (*.wmv)", Qt::Key_Down, "iPhone (*.mp4)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.From) + (c.Key == Qt::Key_Up ? " up" : " down"));
    // Resets to the starting row before each key, because the previous press moved the selection.
    ChooseFormatRow(form, rowOf(c.From));
    QTest::keyClick(&list, c.Key);
    EXPECT_EQ(list.currentText(), c.To);
    EXPECT_EQ(form.SelectedFormatRow(), rowOf(c.To));
    // The previous row follows keyboard moves too, so a later refused selection restores the row
    // the keys reached.
    EXPECT_EQ(form.PreviousFormatRow, rowOf(c.To));

    ChooseFormatRow(form, rowOf(c.From));
    list.showPopup();
    QAbstractItemView& view = *list.view();
    // Showing the popup may finish only after events are processed, so the test waits up to 2000
    // ms for the view to become visible.
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.isVisible(); }, 2000));
    // Keys go to the view's viewport, where the popup list handles them. Only the view's current
    // index is checked, and the popup is then closed without choosing.
    QTest::keyClick(view.viewport(), c.Key);
    EXPECT_EQ(view.currentIndex().data().toString(), c.To);
    list.hidePopup();
  }

  // The second part starts from WAV with one row whose output name would change if the selection
  // were applied.
  ChooseFormatRow(form, WavRow);
  form.FileList.AddRow("/media/a.avi");
  form.FileList.SetSubItem(0, SubItemOutput, "a.wav");
  const QStringList boxes = OptionBoxState(form);
  // Choosing the "Devices" heading from code must be undone: the row, the caption, the previous
  // row, the extension, the boxes and the output column all stay as they were.
  list.setCurrentIndex(list.findText("Devices"));
  EXPECT_EQ(form.SelectedFormatRow(), WavRow);
  EXPECT_EQ(list.currentText(), "WAV - Waveform Audio (*.wav)");
  EXPECT_EQ(form.PreviousFormatRow, WavRow);
  EXPECT_EQ(form.OutputExtension(), "WAV");
  EXPECT_EQ(OptionBoxState(form), boxes);
  EXPECT_EQ(OutputColumn(form), QStringList({"a.wav"}));
}

// Every label takes the keyboard to its control with Alt and a letter; the rate box's label
// says what the box holds for the profile chosen.
TEST_F(TShellTest, LabelsHaveAltLettersAndTheRateBoxSaysWhatItHolds) {
  // Every label is checked for a buddy widget and an '&' mnemonic.
  Start();
  TMainWindow& form = Form();
  for (const QLabel* label :
       {&form.LabelOutputFormat, &form.LabelOutputFolder, &form.LabelVideoCodec, &form.LabelVideoSize,
        &form.LabelVideoBitrate, &form.LabelVideoFramerate, &form.LabelAudioCodec, &form.LabelAudioBitrate,
        &form.LabelAudioChannels, &form.LabelSamplingRate, &form.LabelLetterBox, &form.LabelAspectRatio,
        &form.LabelVolumeCaption}) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_NE(label->buddy(), nullptr);
    // QKeySequence::mnemonic returns the Alt+letter sequence taken from an '&' in the text, or an
    // empty sequence if there is none.
    EXPECT_FALSE(QKeySequence::mnemonic(label->text()).isEmpty());
  }
  EXPECT_EQ(form.LabelVideoBitrate.text(), "&Quality / Bitrate :");
  // The fit-to-size profile relabels the bitrate box as a target size, and any other profile such
  // as AVI restores the first caption.
  ChooseFormatRow(form, OutputFormatRowOfProfile(ProfileIds::Mp4FitFileSize));
  EXPECT_EQ(form.LabelVideoBitrate.text(), "Tar&get Size :");
  ChooseFormatRow(form, AviRow);
  EXPECT_EQ(form.LabelVideoBitrate.text(), "&Quality / Bitrate :");
}

// Rows are given Done and Error progress states to show which rows get a new output name.
TEST_F(TShellTest, ChangingTheProfileRewritesTheOutputColumnOfEveryRow) {
  Start();
  TMainWindow& form = Form();
  for (const char* file : {"/media/a.avi", "/media/b.mov", "/media/c.mp4"}) form.FileList.AddRow(file);
  form.FileList.SetSubItem(1, SubItemProgress, "Done");   // rows already converted too
  form.FileList.SetSubItem(2, SubItemProgress, "Error");  // a file that cannot be read becomes nothing
  // Set before the profile change. The check at the end shows that a profile change also applies
  // the spin box value to the format list.
  Options().DropDownRowsBox.setValue(40);
  // The names as the batch would give them: never an input's.
  form.EditOutputFolder.setText("/media");

  ChooseFormatRow(form, AviRow);

  EXPECT_EQ(OutputColumn(form), QStringList({"a-1.avi", "b.avi", ""}));
  EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), "Done");
  EXPECT_EQ(form.OutputExtension(), "AVI");
  EXPECT_EQ(form.PreviousFormatRow, AviRow);
  EXPECT_EQ(form.ComboOutputFormat.maxVisibleItems(), 40);

  // Switching to WAV causes no clash, so a.avi now gets a.wav.
  ChooseFormatRow(form, WavRow);
  EXPECT_EQ(OutputColumn(form), QStringList({"a.wav", "b.wav", ""}));
}

// The spin box value is applied as soon as it changes, and again each time the list opens, even
// after something else has changed the box in between.
TEST_F(TShellTest, DropDownRowCountFollowsTheSpinBoxAtOnceAndWhenTheListOpens) {
  Start();
  TMainWindow& form = Form();
  Options().DropDownRowsBox.setValue(33);
  EXPECT_EQ(form.ComboOutputFormat.maxVisibleItems(), 33);
  form.ComboOutputFormat.setMaxVisibleItems(10);
  form.ComboOutputFormat.showPopup();
  EXPECT_EQ(form.ComboOutputFormat.maxVisibleItems(), 33);
  form.ComboOutputFormat.hidePopup();
}

// The commands of the list and the folder, in the states that refuse them. Each case starts
// with two rows, the second selected.
TEST_F(TShellTest, CommandsAreRefusedInTheirStates) {
  // Each case sets the two state flags directly, runs a command through a pointer to a member,
  // then checks the remaining row captions and how often the folder picker started.
  struct TCase {
    const char* Name;
    bool AddingFiles;
    bool Converting;
    void (TMainWindow::*Command)();
    QStringList RowsAfter;
    int PickerCalls;
  };
  const QStringList both = {"/media/a.avi", "/media/b.avi"};
  const QStringList first = {"/media/a.avi"};
  // While adding, Remove, Remove Selected Item and Clear All are refused, but Browse still opens
  // the picker. While converting, both clear commands and Browse are refused.
  const TCase cases[] = {
      {"Remove", false, false, &TMainWindow::ButtonRemoveClick, first, 0},
      {"Remove while adding", true, false, &TMainWindow::ButtonRemoveClick, both, 0},
      {"Remove Selected Item", false, false, &TMainWindow::RemoveSelectedActionClick, first, 0},
      {"Remove Selected Item while adding", true, false, &TMainWindow::RemoveSelectedActionClick, both, 0},
      {"Clear All", false, false, &TMainWindow::ButtonClearClick, {}, 0},
      {"Clear All while adding", true, false, &TMainWindow::ButtonClearClick, both, 0},
      {"Clear All while converting", false, true, &TMainWindow::ButtonClearClick, both, 0},
      {"Clear All Items", false, false, &TMainWindow::ClearAllActionClick, {}, 0},
      {"Clear All Items while converting", false, true, &TMainWindow::ClearAllActionClick, both, 0},
      {"Browse", false, false, &TMainWindow::ButtonBrowseForFolderClick, both, 1},
      {"Browse while adding", true, false, &TMainWindow::ButtonBrowseForFolderClick, both, 1},
      {"Browse while converting", false, true, &TMainWindow::ButtonBrowseForFolderClick, both, 0},
  };
  Start();
  TMainWindow& form = Form();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list is rebuilt for each case, because earlier cases removed rows.
    form.FileList.Clear();
    for (const QString& file : both) form.FileList.AddRow(file);
    form.FileList.SelectRow(1);
    // Only the picker starts of this case are counted.
    Prompt.PickerStarts.clear();
    form.AddingFiles = c.AddingFiles;
    form.Converting = c.Converting;

    (form.*c.Command)();

    QStringList rows;
    for (int row = 0; row < form.FileList.RowCount(); ++row) rows << form.FileList.Caption(row);
    EXPECT_EQ(rows, c.RowsAfter);
    EXPECT_EQ(static_cast<int>(Prompt.PickerStarts.size()), c.PickerCalls);
    EXPECT_TRUE(Prompt.Messages.empty()) << "a refused command shows nothing";
  }
}

// SelectRow(-1) leaves no row selected. The click goes through the button's signal rather than
// calling the handler directly.
TEST_F(TShellTest, RemoveWithoutASelectedRowDoesNothing) {
  Start();
  TMainWindow& form = Form();
  form.FileList.AddRow("/media/a.avi");
  form.FileList.AddRow("/media/b.avi");
  form.FileList.SelectRow(-1);
  form.ButtonRemove.click();
  EXPECT_EQ(form.FileList.RowCount(), 2);
}

// Both busy flags are set, yet checking and unchecking still apply to every row.
TEST_F(TShellTest, CheckAllAndUncheckAllWorkInEveryState) {
  Start();
  TMainWindow& form = Form();
  form.FileList.AddRow("/media/a.avi", true);
  form.FileList.AddRow("/media/b.avi", false);
  form.Converting = true;
  form.AddingFiles = true;
  form.UncheckAllAction.trigger();
  EXPECT_FALSE(form.FileList.Checked(0) || form.FileList.Checked(1));
  form.CheckAllAction.trigger();
  EXPECT_TRUE(form.FileList.Checked(0) && form.FileList.Checked(1));
}

TEST_F(TShellTest, FolderPickerStartsWhereTheUserLeftItAndCancelKeepsTheFolder) {
  Start();
  TMainWindow& form = Form();
  // The prompt hands out one answer for each picker start, in order.
  Prompt.FolderAnswers = {"/data/out", "", "/data/other"};

  form.ButtonBrowseForFolder.click();
  EXPECT_EQ(form.EditOutputFolder.text(), "/data/out");
  form.ButtonBrowseForFolder.click();  // cancelled
  EXPECT_EQ(form.EditOutputFolder.text(), "/data/out");
  form.ButtonBrowseForFolder.click();
  EXPECT_EQ(form.EditOutputFolder.text(), "/data/other");

  // The recorded starts show the folder each picker opened in. The second and third both open in
  // /data/out, because the cancelled pick kept it.
  ASSERT_EQ(Prompt.PickerStarts.size(), 3u);
  // A first start has the user's videos folder (or the home folder) as its output folder.
  EXPECT_EQ(Prompt.PickerStarts[0].Folder, DefaultOutputFolder());
  EXPECT_EQ(Prompt.PickerStarts[0].Headline, "Choose the required output directory below :");
  EXPECT_TRUE(Prompt.PickerStarts[0].DirectoriesOnly);
  EXPECT_EQ(Prompt.PickerStarts[1].Folder, "/data/out");
  EXPECT_EQ(Prompt.PickerStarts[2].Folder, "/data/out");
}

// 100% leaves the samples as they are (256), on every profile.
TEST_F(TShellTest, VolumeSliderShowsThePercentageAndSetsTheEngineFactor) {
  struct TCase {
    int Position;
    const char* Label;
    int Level;
  };
  // Each slider step adds 20% to the label. The level is what VolumeFactor gives for the resulting
  // VolumePercent, with 100% giving 256.
  const TCase cases[] = {{0, "0%", 1},     {1, "20%", 50},   {2, "40%", 100},  {3, "60%", 150},
                         {4, "80%", 200},  {5, "100%", 256}, {6, "120%", 300}, {7, "140%", 350},
                         {8, "160%", 400}, {9, "180%", 450}, {10, "200%", 600}};
  Start();
  TMainWindow& form = Form();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    form.VolumeSlider.setValue(c.Position);
    EXPECT_EQ(form.LabelVolume.text(), c.Label);
    EXPECT_EQ(VolumeFactor(form.VolumePercent), c.Level);
  }
  // Ten steps of 20% make 200% the top of the slider.
  EXPECT_EQ(form.VolumeSlider.maximum(), 10);
}

TEST_F(TShellTest, TheWindowRefusesToCloseWhileConvertingAndOtherwiseDetachesTheConverter) {
  Start();
  TMainWindow& form = Form();
  int terminations = 0;
  // Counts terminations. The progress and log callbacks are set so the check after closing can
  // show that closing clears them.
  form.Converter.OnTerminate = [&terminations](int, bool, bool, const std::string&) { ++terminations; };
  form.Converter.OnProgress = [](int, int, int, int64_t, float, float, int64_t, int64_t) {};
  form.Converter.OnLog = [](int, TLogLevel, const std::string&) {};
  // A snapshot of the settings file, used to show that a refused close writes nothing.
  const QByteArray before = SettingsBytes();
  form.Converting = true;
  // QWidget::close returns false when the close event is ignored, which is how a busy window
  // refuses.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Converter.OnTerminate) << "a refused close leaves everything as it was";
  EXPECT_EQ(SettingsBytes(), before) << "a refused close saves nothing";

  form.Converting = false;
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  // An accepted close clears all five converter callbacks.
  EXPECT_FALSE(form.Converter.OnBeforeHook || form.Converter.OnCustomHook || form.Converter.OnLog ||
               form.Converter.OnProgress || form.Converter.OnTerminate);
  // Detaching the converter does not report a termination.
  EXPECT_EQ(terminations, 0);
}

TEST_F(TShellTest, ClearAllDropsTheConvertersTasksWithTheRows) {
  // Builds a short generated test clip, so that the converter has a real file to register.
  const std::string clip =
      mftest::MakeMedia("shell-clear.mp4", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -c:v mpeg4");
  Start();
  TMainWindow& form = Form();
  form.FileList.AddRow(QString::fromStdString(clip));
  // RegisterTask must give a non-negative result here. LastError is printed if it does not.
  ASSERT_GE(form.Converter.RegisterTask(clip, nullptr), 0) << form.Converter.LastError;

  form.Converting = true;
  form.ButtonClear.click();
  // The refused clear leaves both the converter's task and the list row in place.
  EXPECT_EQ(form.Converter.Tasks.Count(), 1) << "refused while converting";
  EXPECT_EQ(form.FileList.RowCount(), 1);

  form.Converting = false;
  // Once idle, clearing removes the converter's tasks together with the rows.
  form.ButtonClear.click();
  EXPECT_EQ(form.Converter.Tasks.Count(), 0);
  EXPECT_EQ(form.FileList.RowCount(), 0);
}

TEST_F(TShellTest, MenusHoldTheirEntriesInOrder) {
  Start();
  // Separators are written as "-" so that each menu's layout can be compared as one list.
  const auto entries = [](const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  };
  TMainWindow& form = Form();
  QStringList titles;
  for (const QAction* action : form.MainMenu.actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Options", "&Help"}));
  EXPECT_EQ(entries(form.FileMenu),
            QStringList({"Add Files", "Add Folder\u2026", "-", "Convert", "Open Output Folder", "-", "Exit"}));
  EXPECT_EQ(entries(form.OptionsMenu), QStringList({"Set Additional Options"}));
  EXPECT_EQ(entries(form.HelpMenu), QStringList({"Open Help File", "-", "Visit Kestrovo Website", "-", "About"}));
  EXPECT_EQ(entries(form.FileListMenu), QStringList({"Start and End\u2026", "-", "Check All Items", "Uncheck All Items",
                                                     "-", "Remove Selected Item", "Clear All Items"}));
}

TEST_F(TShellTest, SetAdditionalOptionsShowsTheOptionsWindowWithoutBlocking) {
  Start();
  // The options window must show without blocking, so the test can go on and click its OK button.
  Form().AdditionalOptionsAction.trigger();
  EXPECT_TRUE(Options().isVisible());
  EXPECT_FALSE(Options().isModal());
  Options().OkButton.click();
  EXPECT_FALSE(Options().isVisible());
}

TEST_F(TShellTest, ListHasTheDesignedColumnsAndCheckedRows) {
  Start();
  TFileListView& list = Form().FileList;
  const QAbstractItemModel& model = *list.model();
  struct TColumn {
    const char* Caption;
    int Width;
    Qt::Alignment Alignment;
    // Checked against the column width in the window's font.
    const char* Text;  // a long value of the column
  };
  const TColumn columns[] = {{"File", 300, Qt::AlignLeft, "a.avi"},
                             {"Video Size", 90, Qt::AlignHCenter, "1920x1080"},
                             {"FrameRate", 90, Qt::AlignHCenter, "29.97"},
                             {"Duration", 60, Qt::AlignHCenter, "100:00:00"},
                             {"Output", 65, Qt::AlignLeft, "Holiday 2026-1.mp4"},
                             {"Resolution", 70, Qt::AlignHCenter, "1920x1080"},
                             {"Est. Size", 60, Qt::AlignHCenter, "~999 MB"},
                             {"Progress", 57, Qt::AlignHCenter, "Stopped"},
                             {"Frames", 60, Qt::AlignHCenter, "999999"},
                             {"Time Left", 70, Qt::AlignHCenter, "10:00:00"}};
  // Ten columns are required before the table above is indexed by column number.
  ASSERT_EQ(model.columnCount(), 10);
  const int row = list.AddRow("/media/a.avi");
  int total = 0;
  // Column 0 is left out of the width checks, because it takes the space left over; it only has to
  // reach 200 wide.
  for (int column = 0; column < 10; ++column) {
    SCOPED_TRACE(columns[column].Caption);
    EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), columns[column].Caption);
    const auto alignment = model.index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, columns[column].Alignment);
    // The designed width at least, and room for the column's texts in the window's font.
    if (column > 0) {
      EXPECT_GE(list.columnWidth(column), columns[column].Width);
      // Strictly wider than the sample text and the caption, so neither is cut off.
      EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(columns[column].Text));
      EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(columns[column].Caption));
    }
    total += list.columnWidth(column);
  }
  EXPECT_GE(list.columnWidth(0), 200);
  EXPECT_LE(total, list.viewport()->width()) << "no sideways scrolling";
  // The name, and the whole path when the pointer rests on it.
  EXPECT_EQ(model.index(row, 0).data().toString(), "a.avi");
  EXPECT_EQ(model.index(row, 0).data(Qt::ToolTipRole).toString(), "/media/a.avi");
  EXPECT_TRUE(list.Checked(row));
  EXPECT_EQ(model.index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  // The user's click on the check box reaches the row.
  QAbstractItemModel& editable = *list.model();
  // setData on the model stands in for the user's click on the check box. The row's Checked state
  // must follow it.
  EXPECT_TRUE(editable.setData(editable.index(row, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(list.Checked(row));
  // Cells other than the name must not be editable.
  EXPECT_FALSE(editable.flags(editable.index(row, 1)) & Qt::ItemIsEditable);
}

TEST_F(TShellTest, WindowOpensAtTheDesignedSizeGivesRoomGainedToTheListAndCutsNothingOff) {
  Start();
  TMainWindow& form = Form();
  // The designed width, or what shows every column of the list, the file names 200 wide.
  EXPECT_GE(form.width(), 767);
  int columnsAtOpening = 0;
  // Adds up every column after the name column, so the name column's width can be checked against
  // the viewport.
  for (int column = 1; column <= SubItemCount; ++column) columnsAtOpening += form.FileList.columnWidth(column);
  EXPECT_GE(form.FileList.columnWidth(0), 200);
  EXPECT_LE(form.FileList.columnWidth(0) + columnsAtOpening, form.FileList.viewport()->width())
      << "no sideways scrolling";
  // The window may be no wider than 800, or than the width that shows every column plus 20,
  // whichever is larger.
  EXPECT_LE(form.width(), std::max(800, form.FileList.WidthShowingEveryColumn() + 20));
  // The menu bar's height is taken away, so the client area alone must reach 514.
  EXPECT_GE(form.height() - form.MainMenu.height(), 514);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

  const QSize list = form.FileList.size();
  const int boxHeight = form.ComboVideoCodec.height();
  // processEvents lets the layout run. All the gained width and height must go to the list, and
  // the boxes must keep their height.
  form.resize(form.size() + QSize(300, 200));
  QCoreApplication::processEvents();
  EXPECT_EQ(form.FileList.size(), list + QSize(300, 200));
  EXPECT_EQ(form.ComboVideoCodec.height(), boxHeight);
  // The file name column takes the width; the others keep theirs.
  int columns = 0;
  for (int column = 0; column <= SubItemCount; ++column) columns += form.FileList.columnWidth(column);
  EXPECT_LE(columns, form.FileList.viewport()->width());
  // The columns may fall short of the viewport by at most 40 pixels, which shows the name column
  // took the width gained.
  EXPECT_GE(columns, form.FileList.viewport()->width() - 40);

  // At its smallest the window still shows all of every control.
  form.resize(form.minimumSize());
  QCoreApplication::processEvents();
  EXPECT_LE(form.width(), 800);
  // Every caption and box gets at least the room it asks for, for every profile's captions.
  for (int shown = 0; shown < form.ComboOutputFormat.count(); ++shown) {
    if (!form.ComboOutputFormat.itemData(shown).isValid()) continue;
    form.ComboOutputFormat.setCurrentIndex(shown);
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
      // Only visible labels, buttons and combo boxes are measured; other widgets are skipped.
      if (!widget->isVisible()) continue;
      if (!qobject_cast<const QLabel*>(widget) && !qobject_cast<const QAbstractButton*>(widget) &&
          !qobject_cast<const QComboBox*>(widget))
        continue;
      SCOPED_TRACE(form.ComboOutputFormat.currentText().toStdString() + " / " + widget->objectName().toStdString() +
                   " " + widget->metaObject()->className());
      // A minimum set on the widget replaces its hint, as in the layouts.
      const QSize hint = widget->minimumSizeHint();
      // The widget's own minimum is used when one is set, otherwise its minimum size hint.
      EXPECT_GE(widget->width(), widget->minimumWidth() > 0 ? widget->minimumWidth() : hint.width());
      EXPECT_GE(widget->height(), widget->minimumHeight() > 0 ? widget->minimumHeight() : hint.height());
      if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        // The style's edit-field rectangle is the room the current text actually gets inside the
        // box. The text's width must fit in it, so nothing is elided.
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), field.width())
            << box->currentText().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace mf::test
