// TMainWindow, the main window: the list of files to convert, the output format and its option
// boxes, the output folder, progress and status. It owns the conversion component
// (Converter) and implements the option-box interface of the profiles with its combo boxes.
//
// Controls are members under their designed names. Each is declared after the container it
// sits in: members are destroyed in reverse order, so every control is gone before its Qt
// parent would delete it, and no control has two owners.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/MediaConverter.h"
#include "profiles/BatchRunner.h"
#include "profiles/FileJob.h"
#include "profiles/JobCompletion.h"
#include "profiles/ProfileControls.h"
#include "shell/DesktopSession.h"
#include "shell/DropDownComboBox.h"
#include "shell/FailureLog.h"
#include "shell/FileList.h"
#include "shell/ListState.h"
#include "shell/PartEditor.h"
#include "shell/Prompt.h"

namespace mf {

class TOptionsDialog;
class TAboutBox;

// The title of the video rate box: what it holds. Most profiles offer bit rates, the modern
// ones quality steps as well; the size profile file sizes.
// Source texts, shown through tr().
inline constexpr char QualityCaption[] = QT_TRANSLATE_NOOP("mf::TMainWindow", "&Quality / Bitrate : ");
inline constexpr char TargetSizeCaption[] = QT_TRANSLATE_NOOP("mf::TMainWindow", "Tar&get Size : ");

// How long the user has to cancel a suspend or a power off at the end of a batch.
inline constexpr int WhenDoneCountDownSeconds = 30;

// Rows the output-format list shows when the "Additional Options" window cannot say.
inline constexpr int DefaultDropDownCount = 25;

class TMainWindow final : public QWidget, public TProfileControls {
  Q_OBJECT

 public:
  // Creates the window in its start-up order. When the codec libraries cannot be loaded from
  // "Common Files" in ExecutableFolder the user is told, and StartupFailed() is true: the
  // program must end without using the window.
  TMainWindow(TPrompt& prompt, const QString& executableFolder, QWidget* parent = nullptr);
  ~TMainWindow() override;

  bool StartupFailed() const { return Terminated; }

  // The two windows created after this one; they live as long as it does.
  void AttachAboutBox(TAboutBox* aboutBox) { AboutBox = aboutBox; }
  void AttachAdditionalOptions(TOptionsDialog* optionsWindow);
  TOptionsDialog* AdditionalOptions() const { return OptionsDialog; }

  // TProfileControls: the option boxes as the profiles see them.
  void ClearBox(TOptionBox box) override;
  void AddCaption(TOptionBox box, std::string_view caption) override;
  void SelectIndex(TOptionBox box, int index) override;
  std::string BoxText(TOptionBox box) const override;
  void SetDropDownCount(TOptionBox box, int rows) override;
  std::string OutputExtension() const override;
  void SetOutputExtension(std::string_view extension) override;

  // The output-format list holds headings, separators and the profiles, each profile's item
  // carrying its catalogue row; SelectIndex(TOptionBox::OutputFormat, row) selects by that row.
  // The row of the chosen profile, or -1 while no profile is chosen.
  int SelectedFormatRow() const;

  // The number of rows the output-format list shows: the "Additional Options" spin box, or
  // DefaultDropDownCount while that window does not exist.
  int DropDownItemsSetting() const;

  QString StatusPanelText(int panel) const;
  void SetStatusPanelText(int panel, const QString& text);

  // Handlers, named after their control and event.
  void FormShow();
  void ButtonAddFileClick();
  void ButtonRemoveClick();
  void ButtonClearClick();
  void ButtonStopConvertClick();
  void ButtonStopSmallClick();
  void ButtonConvertClick();
  void ButtonBrowseForFolderClick();
  void CheckBoxBesideSourceChange();
  void ComboOutputFormatChange();
  void ComboOutputFormatDropDown();
  void VolumeSliderChange();
  // The slider rests while the Additional Options set a loudness target.
  void LoudnessTargetChange();
  void FileListContextMenu(const QPoint& position);
  void AddFilesActionClick();
  void ConvertActionClick();
  void ExitActionClick();
  void AdditionalOptionsActionClick();
  void OpenHelpActionClick();
  void VisitWebsiteActionClick();
  void AboutActionClick();
  void CheckAllActionClick();
  void UncheckAllActionClick();
  void RemoveSelectedActionClick();
  // "Start and End": the part of the selected row's file a conversion takes.
  void EditPartActionClick();
  void ClearAllActionClick();

  // What each row will become (OutputPlan.cpp): its output's name as the batch would plan it,
  // without claiming any, its picture size and about how many bytes. QueueOutputPlan does it
  // once the events being handled are done, however many changes asked for it.
  void UpdateOutputPlan();
  void QueueOutputPlan();

  // File intake (FileIntake.cpp): the add-files dialog, then one probed row per file.
  void RunFileIntake();

  // Batch conversion (BatchController.cpp). The runner's reports reach these on this window's
  // thread as queued calls, by the file's place in the batch.
  void BatchFileStarted(size_t file, const QString& output);
  void BatchFileProgress(size_t file, const TFileProgress& progress);
  void BatchFileEnded(size_t file, const TFileEnd& end);
  void BatchFinished();
  // The request the window's controls make now: the boxes, the volume, the letterbox, the
  // folder and the additional options (overwrite, the audio tracks). refused gets the reason in
  // words when a choice means nothing (a box's caption, the audio tracks' languages), empty
  // otherwise.
  TConversionRequest BatchRequest(std::string& refused) const;
  // The job of each of the batch's files (BatchRowOfFile), from the boxes and rows as they are
  // now, to be prepared on the runner's thread.
  TBatchRunner::TPrepare BatchPreparation();
  // The runner's events for the batch about to start: each posts its values to this window.
  TBatchRunner::TEvents BatchEvents();
  // A batch has not reported its end yet: it converts, or a stopped batch finishes its
  // halted rows.
  bool BatchActive() const { return !BatchEndSeen; }
  void DisableControls();
  void EnableControls();

  // Window state shared by the shell.
  bool AddingFiles = false;
  bool Converting = false;
  // The catalogue row (its stored number, not its place in the list) chosen before the last
  // accepted change of the output format.
  int PreviousFormatRow = 0;
  int VolumePercent = 100;  // the volume slider's
  QString HelpFile;
  // Whether a right click in the list opens FileListMenu; off while converting.
  bool ListPopupEnabled = true;

  // A row the batch is converting: its last percentage for the batch's bar; for the time left,
  // when it started (BatchClock), media written and in all.
  struct TRunningRow {
    int Row = -1;
    int Percent = 0;
    int64_t StartedMs = 0;
    int64_t DoneMs = 0;
    int64_t TotalMs = 0;
    int64_t SizeBytes = 0;  // its output so far
    QString OutputFile;
  };

  // Batch state. Converting: from Convert until the batch finished or was stopped.
  std::vector<int> BatchRowOfFile;            // the batch's files are these checked rows, in order
  std::map<size_t, TRunningRow> RunningRows;  // by file
  size_t FilesStarted = 0;                    // files the runner has taken so far
  int BatchRows = 0;                          // checked rows when the batch started
  int BatchRowsEnded = 0;
  // Counts batches: a queued report of an earlier one is ignored.
  unsigned BatchSerial = 0;
  bool BatchEndSeen = true;
  bool AskingToStop = false;
  bool FinishedWhileAsked = false;
  // The batch's time left comes from the speed measured since it started.
  QElapsedTimer BatchClock;
  int64_t EndedMediaMs = 0;  // media converted by the rows that ended
  int RowsStarted = 0;
  int BatchSlotCount = 1;    // files converting at once
  int64_t BatchLeftMs = -1;  // the batch's time left as last shown; -1 not known
  int64_t EndedBytes = 0;    // the outputs of the rows that ended: converted, or kept when stopped

  TOpenDialogSettings AddFilesDialog;
  TFolderPickerSettings OutputFolderPicker;

  // Menus.
  QMenuBar MainMenu;
  QMenu FileMenu;
  QMenu OptionsMenu;
  QMenu HelpMenu;
  QAction AddFilesAction;
  QAction ConvertAction;
  QAction ExitAction;
  QAction AdditionalOptionsAction;
  QAction OpenHelpAction;
  QAction VisitWebsiteAction;
  QAction AboutAction;
  QMenu FileListMenu;
  QAction CheckAllAction;
  QAction UncheckAllAction;
  QAction RemoveSelectedAction;
  QAction ClearAllAction;
  QAction EditPartAction;
  // The "Start and End" window while it is open; replaced by the next one.
  std::unique_ptr<TPartEditor> PartEditorWindow;

  // Layout of the client area, top to bottom.
  QVBoxLayout FormLayout;
  QVBoxLayout ClientLayout;

  QHBoxLayout ToolLayout;
  QToolButton ButtonAddFile;
  QToolButton ButtonRemove;
  QToolButton ButtonClear;
  QToolButton ButtonStopConvert;
  QToolButton ButtonConvert;

  TFileListView FileList;
  // Under the list: the toggle of the details pane, then the pane (hidden at first).
  QHBoxLayout DetailsLayout;
  QToolButton ButtonShowDetails;
  TFailureLog FailureLog;

  QGridLayout OutputLayout;
  QLabel LabelOutputFormat;
  TDropDownComboBox ComboOutputFormat;
  QLabel LabelOutputFolder;
  QLineEdit EditOutputFolder;
  QToolButton ButtonBrowseForFolder;
  // Each output in its source's folder instead of the output folder.
  QCheckBox CheckBoxBesideSource;

  QHBoxLayout SettingsLayout;
  QGroupBox GroupBoxVideo;
  QFormLayout VideoLayout;
  QLabel LabelVideoCodec;
  QComboBox ComboVideoCodec;
  QLabel LabelVideoSize;
  QComboBox ComboVideoSize;
  QLabel LabelVideoBitrate;
  QComboBox ComboVideoBitrate;
  QLabel LabelVideoFramerate;
  QComboBox ComboVideoFramerate;

  QGroupBox GroupBoxAudio;
  QFormLayout AudioLayout;
  QLabel LabelAudioCodec;
  QComboBox ComboAudioCodec;
  QLabel LabelAudioBitrate;
  QComboBox ComboAudioBitrate;
  QLabel LabelAudioChannels;
  QComboBox ComboAudioChannels;
  QLabel LabelSamplingRate;
  QComboBox ComboSamplingRate;

  QGroupBox GroupBoxGeneral;
  QFormLayout GeneralLayout;
  QLabel LabelLetterBox;
  QComboBox ComboLetterBox;
  QLabel LabelAspectRatio;
  QComboBox ComboAspectRatio;
  QLabel LabelVolumeCaption;
  QHBoxLayout VolumeLayout;
  QSlider VolumeSlider;
  QLabel LabelVolume;

  QHBoxLayout ProgressLayout;
  QProgressBar BatchProgressBar;
  QPushButton ButtonStopSmall;

  QStatusBar StatusBar;
  std::array<QLabel, 3> StatusPanels;

  TMediaConverter Converter;
  // The converters of slots 1 and up (entry 0 stays empty: slot 0 is Converter); destroyed
  // before Converter and the window's controls.
  std::vector<std::unique_ptr<TMediaConverter>> SlotConverters;
  // The batch converting, or the last one; destroyed first, so that its thread has ended
  // before any converter it drives goes.
  std::unique_ptr<TBatchRunner> Batch;

  // Adding files from a drop on the list, a chosen folder or the command line, through the
  // intake of Add Files (FileIntake.cpp); the controls are laid out in MainWindowLayout.cpp.
  QAction AddFolderAction;
  QToolButton ButtonAddFolder;
  TFolderPickerSettings AddFolderPicker{QString(), tr("Choose a folder of files to add :")};
  void ButtonAddFolderClick();
  void AddFolderActionClick();
  // Adds files as they are and the media files of folders, subfolders included, skipping
  // files already listed; refused while converting or while another intake runs.
  void AddPaths(const QStringList& paths);
  // The intake's rows for files already chosen; the status bar tells of files left out
  // because they were listed already.
  void IntakeFiles(const QStringList& files);
  // Runs intake (which chooses the files and adds their rows) under the guards of Add Files.
  void RunGuardedIntake(const std::function<void()>& intake);

  // Commands beside the designed ones (MainWindow.cpp): the output folder in the desktop's
  // file manager, a converted row's file in the desktop's default program, and Esc.
  QAction OpenOutputFolderAction;
  QToolButton ButtonOpenOutputFolder;
  QAction StopAction;  // Esc; only while converting
  void OpenOutputFolderActionClick();
  void FileListActivated(int row);
  // The folder Add Files and Add Folder start in: where the user last took files from.
  QString InputFolder;
  // The counts of the batch that ran last, for its completion message.
  int BatchConverted = 0;
  int BatchFailed = 0;
  int BatchStopped = 0;
  // The desktop's side of a batch: its progress on the task bar, the system kept awake while
  // it runs, a notification when it ends behind other windows.
  TDesktopSession Desktop;

  // The list kept on disk (ListKeeping.cpp). QueueListSave saves it a moment later, however
  // many changes ask meanwhile; SaveListNow at once. An emptied list and a normal close remove
  // the file, so only a run that did not end normally leaves one.
  void QueueListSave();
  void SaveListNow();
  void ForgetSavedList();
  // At start-up: when the last run left its list, asks whether to restore it. Yes adds its rows
  // (each file probed again, as Add Files does) with their checks, parts and results; No
  // forgets it.
  void OfferSavedList();
  void RestoreRows(const std::vector<TSavedRow>& rows);
  // The list as it is saved now.
  std::vector<TSavedRow> SavedRows() const;
  // Appends the row of one file with what its probe found; an unreadable file's row says
  // "Error", unchecked. Returns the row.
  int AddProbedRow(const QString& file);
  int ListSaves = 0;  // files written so far
  QTimer ListSaveTimer;
  // Held while this window owns the saved list; another window of the program meanwhile
  // leaves the file alone.
  std::unique_ptr<QLockFile> ListLock;
  QString ListSaveError;  // the last write's failure, said once

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildClientArea();
  void NameControls();
  void FitOptionBoxesToCaptions();
  void FillOutputFormatList();
  void ConnectHandlers();
  void ConnectListKeeping();
  bool OwnsListState();
  QComboBox& Box(TOptionBox box);
  const QComboBox& Box(TOptionBox box) const;

  // Batch conversion helpers (BatchController.cpp).
  // Makes sure there are count slots, their converters loaded like Converter.
  void EnsureSlots(int count);
  // Converter and as many others as a batch of count at once needs.
  std::vector<TCustomMediaConverter*> BatchSlots(int count);
  // How many rows "Simultaneous conversions" converts at once for the profile chosen now.
  int ConversionsAtOnce();
  // The last batch stopped, its thread ended and its converters' tasks dropped; its queued
  // reports are then ignored.
  void EndBatchRunner();
  void ClearProgressCells();
  void ResetProgressBar();
  void ShowBatchProgress();
  void ShowTimeLeft(const TRunningRow& running);
  void ShowBatchStatus();
  // The batch's outputs so far: those of the rows that ended and of those converting.
  int64_t BatchBytesWritten() const;
  void SetControlsEnabled(bool enabled);
  // The stop buttons and Esc: on only while something converts.
  void SetStopEnabled(bool enabled);
  // An audio-only profile has no picture choices: the picture's boxes are greyed out.
  void FitVideoBoxesToProfile();
  // Marks the row as failed; a row whose file could not be read when it was added keeps its
  // "Error".
  void MarkRowFailed(int row, const QString& reason);
  // Ends a batch for the desktop: progress and sleep lock released, and (for a batch that
  // ended on its own) the notification when the window is not the active one.
  void EndBatch(bool notify);
  // The "When done" of the Additional Options, for a batch that ended on its own: the window
  // closed, or the system suspended or powered off after a count-down the user may cancel.
  // True when the window is gone and nothing more may be shown.
  bool CarryOutWhenDone();
  bool OverwriteSetting() const;

  TPrompt& Prompt;
  TAboutBox* AboutBox = nullptr;
  TOptionsDialog* OptionsDialog = nullptr;
  std::string Extension;
  bool Terminated = false;
  bool Shown = false;
  // True while RunFileIntake runs: the intake lets the event loop run between files, and a
  // second Add Files meanwhile must not start a second intake.
  bool IntakeRunning = false;
  // The option boxes hold a profile's choices (not yet the designed items of start-up).
  bool ProfileChoicesShown = false;
  bool OutputPlanQueued = false;
};

}  // namespace mf
