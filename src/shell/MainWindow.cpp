#include "shell/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <mutex>

#include "binding/ProgramFolders.h"
#include "profiles/Catalogue.h"
#include "profiles/OptionSets.h"
#include "profiles/PartTimes.h"
#include "shell/AboutBox.h"
#include "shell/AccessibleNames.h"
#include "shell/AdditionalOptions.h"
#include "shell/BatchController.h"
#include "shell/DesktopLinks.h"
#include "shell/FileIntake.h"
#include "shell/ProgramIcon.h"
#include "shell/SettingsStore.h"
#include "shell/SystemFont.h"
#include "shell/Translation.h"

namespace mf {

namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The client area the window is designed for; the menu bar sits above it.
constexpr int ClientWidth = 767;
constexpr int ClientHeight = 514;
constexpr int HintHidePauseMs = 30000;
// Where an output-format item keeps its catalogue row.
constexpr int FormatRowRole = Qt::UserRole;

}  // namespace

TMainWindow::TMainWindow(TPrompt& prompt, const QString& executableFolder, QWidget* parent)
    : QWidget(parent), Prompt(prompt) {
  setObjectName(QStringLiteral("MainWindow"));
  setLayout(&FormLayout);
  BuildMenus();
  BuildClientArea();
  NameControls();
  ConnectHandlers();
  ConnectListKeeping();

  ApplySystemFont(*this);

  AddFilesDialog.Filter = FromView(OpenDialogFilter());
  AddFilesDialog.HideReadOnly = true;
  AddFilesDialog.FileMustExist = true;
  AddFilesDialog.EnableSizing = true;
  OutputFolderPicker.Folder = tr("Select Output Directory");
  OutputFolderPicker.Headline = tr("Choose the required output directory below :");

  if (!Converter.LoadCodecLibraries(SupportLibraryFolder(executableFolder.toStdString()), true)) {
    Prompt.Information(this, tr("Some files are missing. Please re-install this software"));
    Terminated = true;
    return;
  }

  setWindowTitle(QStringLiteral("Marrowfin"));
  setWindowIcon(ProgramIcon());
  for (QWidget* child : findChildren<QWidget*>())
    if (!child->toolTip().isEmpty()) child->setToolTipDuration(HintHidePauseMs);
  HelpFile = HelpFilePath(executableFolder);
  FitOptionBoxesToCaptions();
  NameControlsForAccessibility(*this);
  // Opens at the designed size, unless the desktop's font needs more room, and grows as the
  // user likes: the list takes the room gained. Never smaller than what cuts nothing off.
  const QSize needed = minimumSizeHint();
  setMinimumSize(needed);
  // Wide enough for every column of the list: what each file will become is read there.
  const QMargins margins = ClientLayout.contentsMargins();
  const int listWidth = FileList.WidthShowingEveryColumn() + margins.left() + margins.right();
  resize(std::max({ClientWidth, needed.width(), listWidth}),
         std::max(ClientHeight + MainMenu.sizeHint().height(), needed.height()));
  if (const QScreen* display = screen()) move(display->availableGeometry().center() - rect().center());

  {
    const QSignalBlocker silent(VolumeSlider);
    VolumeSlider.setValue(5);
  }
  VolumeSliderChange();

  FillOutputFormatList();
  SetDropDownCount(TOptionBox::OutputFormat, DefaultDropDownCount);

  ClearBox(TOptionBox::AspectRatio);
  for (std::string_view caption : AspectRatioCaptions) AddCaption(TOptionBox::AspectRatio, caption);
  SelectIndex(TOptionBox::AspectRatio, 0);
  {
    const QSignalBlocker silent(ComboLetterBox);
    ComboLetterBox.clear();
    // Shown translated; the stored profile choices keep the source captions.
    for (const char* caption : {QT_TR_NOOP("None"), QT_TR_NOOP("LetterBox")}) {
      ComboLetterBox.addItem(tr(caption));
      ComboLetterBox.setItemData(ComboLetterBox.count() - 1, QString::fromLatin1(caption), SourceTextRole);
    }
    ComboLetterBox.setCurrentIndex(0);
  }

  // Tasks run on the main thread start from this window's event loop, and never after it is gone.
  Converter.RunOnMainThreadLater = [this](int delayMs, std::function<void()> work) {
    QTimer::singleShot(delayMs, this, std::move(work));
  };
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::ConnectHandlers() {
  connect(&ButtonAddFile, &QToolButton::clicked, this, &TMainWindow::ButtonAddFileClick);
  connect(&ButtonRemove, &QToolButton::clicked, this, &TMainWindow::ButtonRemoveClick);
  connect(&ButtonClear, &QToolButton::clicked, this, &TMainWindow::ButtonClearClick);
  connect(&ButtonStopConvert, &QToolButton::clicked, this, &TMainWindow::ButtonStopConvertClick);
  connect(&ButtonConvert, &QToolButton::clicked, this, &TMainWindow::ButtonConvertClick);
  connect(&ButtonStopSmall, &QPushButton::clicked, this, &TMainWindow::ButtonStopSmallClick);
  connect(&ButtonBrowseForFolder, &QToolButton::clicked, this, &TMainWindow::ButtonBrowseForFolderClick);
  connect(&ComboOutputFormat, &QComboBox::currentIndexChanged, this, &TMainWindow::ComboOutputFormatChange);
  // Styles that open a combo box's list as a menu around the current item show every row
  // and ignore the row count; the plain list view honours "Drop Down Items" on every style.
  ComboOutputFormat.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  ComboOutputFormat.OnDropDown = [this] { ComboOutputFormatDropDown(); };
  connect(&VolumeSlider, &QSlider::valueChanged, this, &TMainWindow::VolumeSliderChange);
  connect(&FileList, &QWidget::customContextMenuRequested, this, &TMainWindow::FileListContextMenu);
  connect(&AddFilesAction, &QAction::triggered, this, &TMainWindow::AddFilesActionClick);
  connect(&ConvertAction, &QAction::triggered, this, &TMainWindow::ConvertActionClick);
  connect(&ExitAction, &QAction::triggered, this, &TMainWindow::ExitActionClick);
  connect(&AdditionalOptionsAction, &QAction::triggered, this, &TMainWindow::AdditionalOptionsActionClick);
  connect(&OpenHelpAction, &QAction::triggered, this, &TMainWindow::OpenHelpActionClick);
  connect(&VisitWebsiteAction, &QAction::triggered, this, &TMainWindow::VisitWebsiteActionClick);
  connect(&AboutAction, &QAction::triggered, this, &TMainWindow::AboutActionClick);
  connect(&CheckAllAction, &QAction::triggered, this, &TMainWindow::CheckAllActionClick);
  connect(&UncheckAllAction, &QAction::triggered, this, &TMainWindow::UncheckAllActionClick);
  connect(&RemoveSelectedAction, &QAction::triggered, this, &TMainWindow::RemoveSelectedActionClick);
  connect(&ClearAllAction, &QAction::triggered, this, &TMainWindow::ClearAllActionClick);
  connect(&EditPartAction, &QAction::triggered, this, &TMainWindow::EditPartActionClick);

  // What the rows will become follows every choice that changes it.
  for (QComboBox* box :
       {&ComboVideoCodec, &ComboVideoSize, &ComboVideoBitrate, &ComboVideoFramerate, &ComboAudioCodec,
        &ComboAudioBitrate, &ComboAudioChannels, &ComboSamplingRate, &ComboLetterBox, &ComboAspectRatio})
    connect(box, &QComboBox::currentIndexChanged, this, &TMainWindow::QueueOutputPlan);
  connect(&EditOutputFolder, &QLineEdit::textChanged, this, &TMainWindow::QueueOutputPlan);
  QAbstractItemModel* rows = FileList.model();
  connect(rows, &QAbstractItemModel::rowsInserted, this, &TMainWindow::QueueOutputPlan);
  connect(rows, &QAbstractItemModel::rowsRemoved, this, &TMainWindow::QueueOutputPlan);
  connect(rows, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // A row checked or unchecked moves the names of the rows after it.
            if (roles.contains(Qt::CheckStateRole)) QueueOutputPlan();
          });
}

void TMainWindow::AttachAdditionalOptions(TOptionsDialog* optionsWindow) {
  OptionsDialog = optionsWindow;
  if (OptionsDialog) {
    connect(&OptionsDialog->CheckBoxOverWrite, &QCheckBox::toggled, this, &TMainWindow::QueueOutputPlan);
    connect(&OptionsDialog->ComboLoudness, &QComboBox::currentIndexChanged, this, &TMainWindow::LoudnessTargetChange);
  }
  LoudnessTargetChange();
}

void TMainWindow::QueueOutputPlan() {
  if (OutputPlanQueued) return;
  OutputPlanQueued = true;
  QTimer::singleShot(0, this, [this] {
    OutputPlanQueued = false;
    UpdateOutputPlan();
  });
}

// ---- The option boxes as the profiles see them ----

QComboBox& TMainWindow::Box(TOptionBox box) {
  return const_cast<QComboBox&>(static_cast<const TMainWindow&>(*this).Box(box));
}

const QComboBox& TMainWindow::Box(TOptionBox box) const {
  switch (box) {
    case TOptionBox::OutputFormat: return ComboOutputFormat;
    case TOptionBox::VideoCodec: return ComboVideoCodec;
    case TOptionBox::VideoSize: return ComboVideoSize;
    case TOptionBox::VideoBitrate: return ComboVideoBitrate;
    case TOptionBox::VideoFramerate: return ComboVideoFramerate;
    case TOptionBox::AudioCodec: return ComboAudioCodec;
    case TOptionBox::AudioBitrate: return ComboAudioBitrate;
    case TOptionBox::SamplingRate: return ComboSamplingRate;
    case TOptionBox::AudioChannels: return ComboAudioChannels;
    case TOptionBox::AspectRatio: return ComboAspectRatio;
  }
  return ComboOutputFormat;
}

// The profiles fill and select without raising change notices: only the user's own choice
// of an output format runs ComboOutputFormatChange.
void TMainWindow::ClearBox(TOptionBox box) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  combo.clear();
  combo.view()->setMinimumWidth(0);
}

void TMainWindow::AddCaption(TOptionBox box, std::string_view caption) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  const int selected = combo.currentIndex();
  AddCaptionItem(combo, FromView(caption));
  const QString text = combo.itemText(combo.count() - 1);
  // A Qt combo box selects the first item added to it; an option box keeps its selection.
  if (combo.currentIndex() != selected) combo.setCurrentIndex(selected);
  // The boxes are narrow; their open list is as wide as its longest caption.
  const int needed =
      combo.fontMetrics().horizontalAdvance(text) + 2 * combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (combo.view()->minimumWidth() < needed) combo.view()->setMinimumWidth(needed);
}

void TMainWindow::SelectIndex(TOptionBox box, int index) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  combo.setCurrentIndex(box == TOptionBox::OutputFormat ? combo.findData(index, FormatRowRole) : index);
}

int TMainWindow::SelectedFormatRow() const {
  const QVariant row = ComboOutputFormat.currentData(FormatRowRole);
  return row.isValid() ? row.toInt() : -1;
}

void TMainWindow::FillOutputFormatList() {
  const QSignalBlocker silent(ComboOutputFormat);
  ComboOutputFormat.clear();
  auto* items = qobject_cast<QStandardItemModel*>(ComboOutputFormat.model());
  for (const TFormatListItem& shown : FormatListItems) {
    switch (shown.Kind) {
      case TFormatListItem::Separator: ComboOutputFormat.insertSeparator(ComboOutputFormat.count()); break;
      case TFormatListItem::Heading: {
        // A heading is no choice: disabled, the arrow keys and the wheel pass it, and a click
        // on it changes nothing.
        auto heading = std::make_unique<QStandardItem>(ShownCaption(shown.Text));
        heading->setData(FromView(shown.Text), SourceTextRole);
        heading->setFlags(Qt::NoItemFlags);
        QFont bold = ComboOutputFormat.font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setData(ComboOutputFormat.palette().color(QPalette::Active, QPalette::WindowText), Qt::ForegroundRole);
        items->appendRow(heading.release());  // the model owns its items
        break;
      }
      case TFormatListItem::Profile: {
        const int row = OutputFormatRowOfProfile(shown.ProfileId);
        AddCaptionItem(ComboOutputFormat, FromView(OutputFormatRowCaption(row)), row, FormatRowRole);
        break;
      }
    }
  }
  ComboOutputFormat.setCurrentIndex(ComboOutputFormat.findData(OutputFormatRowOfProfile(DefaultProfileId)));
}

std::string TMainWindow::BoxText(TOptionBox box) const {
  const QComboBox& combo = Box(box);
  // The source caption: the profiles read the English one whatever the window shows.
  return CurrentSourceCaption(combo).toStdString();
}

void TMainWindow::SetDropDownCount(TOptionBox box, int rows) { Box(box).setMaxVisibleItems(rows); }

std::string TMainWindow::OutputExtension() const { return Extension; }

void TMainWindow::SetOutputExtension(std::string_view extension) { Extension = extension; }

int TMainWindow::DropDownItemsSetting() const {
  return OptionsDialog ? OptionsDialog->DropDownRowsBox.value() : DefaultDropDownCount;
}

QString TMainWindow::StatusPanelText(int panel) const {
  return panel >= 0 && panel < static_cast<int>(StatusPanels.size()) ? StatusPanels[panel].text() : QString();
}

void TMainWindow::SetStatusPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < static_cast<int>(StatusPanels.size())) StatusPanels[panel].setText(text);
}

// ---- Window events ----

void TMainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Shown || event->spontaneous()) return;
  Shown = true;
  FormShow();
}

void TMainWindow::FormShow() { ComboOutputFormatChange(); }

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (Converting) {
    event->ignore();
    Prompt.Information(this, tr("Files are being converted. Stop the conversion first, then close the window."));
    return;
  }
  // A stopped batch may still be finishing its halted rows: its thread ends here, and nothing
  // of it reaches the window afterwards.
  EndBatchRunner();
  std::vector<TCustomMediaConverter*> converters{&Converter};
  for (const auto& converter : SlotConverters)
    if (converter) converters.push_back(converter.get());
  for (TCustomMediaConverter* converter : converters) {
    {
      // Nothing may reach the window from a task while it goes away. The component raises its
      // events under Lock, so the handlers are not swapped while one runs.
      std::lock_guard<std::recursive_mutex> lock(converter->Lock);
      converter->OnBeforeHook = nullptr;
      converter->OnCustomHook = nullptr;
      converter->OnLog = nullptr;
      converter->OnProgress = nullptr;
      converter->OnTerminate = nullptr;
    }
    converter->HaltAllTasks();
  }
  if (OptionsDialog) SaveSettings(*this, *OptionsDialog);
  // Closed by the user: the list is not offered again. Closed by the session ending (logout):
  // it is, at the next start.
  if (qApp->isSavingSession())
    SaveListNow();
  else
    ForgetSavedList();
  event->accept();
}

// ---- Commands ----

void TMainWindow::ButtonRemoveClick() {
  // Rows are removed only between batches: a converting row's place in the list is the
  // batch's only link to it, and a stopped batch still reporting is ended first.
  if (AddingFiles || Converting) return;
  EndBatchRunner();
  const std::vector<int> rows = FileList.SelectedRows();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) FileList.DeleteRow(*row);
}

void TMainWindow::ButtonClearClick() {
  if (AddingFiles || Converting) return;
  EndBatchRunner();
  SetStatusPanelText(1, QString());
  FileList.Clear();
}

void TMainWindow::ButtonStopSmallClick() { ButtonStopConvertClick(); }

void TMainWindow::ButtonBrowseForFolderClick() {
  if (Converting) return;
  // The picker opens at the folder chosen last, in this run or an earlier one.
  if (!EditOutputFolder.text().trimmed().isEmpty()) OutputFolderPicker.Folder = EditOutputFolder.text().trimmed();
  if (Prompt.BrowseForFolder(this, OutputFolderPicker)) EditOutputFolder.setText(OutputFolderPicker.Folder);
}

void TMainWindow::CheckBoxBesideSourceChange() {
  const bool folder = !CheckBoxBesideSource.isChecked();
  EditOutputFolder.setEnabled(folder);
  ButtonBrowseForFolder.setEnabled(folder);
}

void TMainWindow::ComboOutputFormatChange() {
  // A heading or a separator is no profile; only a choice made in code can land on one.
  if (!OutputFormatRowEntry(SelectedFormatRow())) {
    SelectIndex(TOptionBox::OutputFormat, PreviousFormatRow);
    return;
  }
  // The choices made under the profile being left are kept for the next time it is chosen.
  if (ProfileChoicesShown)
    if (const TProfileRow* previous = OutputFormatRowEntry(PreviousFormatRow))
      SaveProfileChoices(*this, previous->ProfileId);
  const TProfileRow* entry = ApplyProfileControls(*this);
  if (entry) {
    ApplyProfileChoices(*this, entry->ProfileId);
    ProfileChoicesShown = true;
  }
  FitVideoBoxesToProfile();
  LabelVideoBitrate.setText(
      tr(entry && entry->ProfileId == ProfileIds::Mp4FitFileSize ? TargetSizeCaption : QualityCaption).trimmed());
  ComboVideoBitrate.setAccessibleName(AccessibleCaption(LabelVideoBitrate.text()));
  UpdateOutputPlan();
  SetDropDownCount(TOptionBox::OutputFormat, DropDownItemsSetting());
  PreviousFormatRow = SelectedFormatRow();
}

void TMainWindow::ComboOutputFormatDropDown() { SetDropDownCount(TOptionBox::OutputFormat, DropDownItemsSetting()); }

void TMainWindow::VolumeSliderChange() {
  const int position = std::clamp(VolumeSlider.value(), 0, static_cast<int>(VolumeSteps.size()) - 1);
  LabelVolume.setText(QString::fromLatin1(VolumeSteps[position].Label));
  VolumePercent = VolumeSteps[position].Percent;
}

void TMainWindow::LoudnessTargetChange() {
  // A loudness target sets each file's gain itself: the slider's volume is not applied with it.
  const bool target = OptionsDialog && OptionsDialog->LoudnessTargetLufs() < 0;
  VolumeSlider.setEnabled(!target && !Converting);
  VolumeSlider.setToolTip(target ? tr("The loudness target in the Additional Options sets the volume") : QString());
}

void TMainWindow::FileListContextMenu(const QPoint& position) {
  if (!ListPopupEnabled) return;
  FileListMenu.popup(FileList.viewport()->mapToGlobal(position));
}

void TMainWindow::AddFilesActionClick() { ButtonAddFileClick(); }

void TMainWindow::ConvertActionClick() { ButtonConvertClick(); }

void TMainWindow::ExitActionClick() {
  // Exit ends the program as closing the window does: the settings are saved, and while
  // files convert it is refused with the reason.
  if (close()) QCoreApplication::exit(0);
}

void TMainWindow::AdditionalOptionsActionClick() {
  if (!OptionsDialog) return;
  OptionsDialog->show();
  OptionsDialog->raise();
  OptionsDialog->activateWindow();
}

void TMainWindow::OpenHelpActionClick() {
  if (!QFileInfo(HelpFile).isFile()) {
    Prompt.Information(this, tr("The help file is missing: %1").arg(HelpFile));
    return;
  }
  if (!OpenHelpFile(HelpFile))
    Prompt.Information(
        this, tr("No program is set up to open web pages. The help is the file %1, which any web browser opens.")
                  .arg(HelpFile));
}

void TMainWindow::OpenOutputFolderActionClick() {
  const QString folder = EditOutputFolder.text().trimmed();
  if (folder.isEmpty()) {
    Prompt.Information(this, tr("Please select an output folder!"));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    Prompt.Information(this, OutputFolderMissingText(folder));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    Prompt.Information(this,
                       tr("No file manager is set up to open folders. The converted files are in %1").arg(folder));
}

void TMainWindow::FileListActivated(int row) {
  // Only a row converted by this run of the program has a file to open.
  const QString file = FileList.OutputFile(row);
  if (!FileList.SubItem(row, SubItemProgress).startsWith(ListText(DoneCellWord)) || file.isEmpty()) return;
  if (!QFileInfo(file).isFile()) {
    Prompt.Information(this, tr("The converted file is no longer there: %1").arg(file));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
    Prompt.Information(this, tr("No program is set up to open %1").arg(file));
}

void TMainWindow::FitVideoBoxesToProfile() {
  const TProfileRow* profile = FindProfileByCaption(BoxText(TOptionBox::OutputFormat));
  const bool picture = profile == nullptr || !profile->AudioOnly();
  GroupBoxVideo.setEnabled(picture);
  for (QWidget* control :
       std::initializer_list<QWidget*>{&ComboLetterBox, &LabelLetterBox, &ComboAspectRatio, &LabelAspectRatio})
    control->setEnabled(picture);
}

void TMainWindow::VisitWebsiteActionClick() { OpenKestrovoWebsite(); }

void TMainWindow::AboutActionClick() {
  if (AboutBox) AboutBox->exec();
}

void TMainWindow::CheckAllActionClick() { FileList.SetAllChecked(true); }

void TMainWindow::UncheckAllActionClick() { FileList.SetAllChecked(false); }

void TMainWindow::RemoveSelectedActionClick() { ButtonRemoveClick(); }

void TMainWindow::EditPartActionClick() {
  const int row = FileList.SelectedRow();
  // A file the probe could not read has no duration nor pictures to cut by.
  if (row < 0 || FileList.RowFacts(row).FileName.empty()) return;
  PartEditorWindow = std::make_unique<TPartEditor>(this, FileList.RowFacts(row), FileList.RowPart(row));
  // Window-modal: the rows stay as they are while it is open.
  connect(PartEditorWindow.get(), &QDialog::accepted, this, [this, row] {
    const std::optional<TFilePart> part = PartEditorWindow->Part();
    if (!part) return;
    FileList.SetRowPart(row, *part);
    FileList.SetSubItem(row, SubItemDuration, DurationCellText(PartLengthUs(*part, FileList.RowFacts(row).DurationUs)));
    QueueOutputPlan();
    QueueListSave();
  });
  PartEditorWindow->open();
}

void TMainWindow::ClearAllActionClick() { ButtonClearClick(); }

}  // namespace mf
