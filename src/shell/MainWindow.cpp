#include "shell/MainWindow.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <mutex>

#include "binding/ProgramFolders.h"
#include "profiles/Catalogue.h"
#include "profiles/OptionSets.h"
#include "shell/AboutBox.h"
#include "shell/AdditionalOptions.h"
#include "shell/BatchController.h"
#include "shell/DesktopLinks.h"
#include "shell/ProgramIcon.h"
#include "shell/SettingsStore.h"
#include "shell/SystemFont.h"

namespace mf {

namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The client area the window is designed for; the menu bar sits above it.
constexpr int ClientWidth = 767;
constexpr int ClientHeight = 514;
constexpr int HintHidePauseMs = 30000;

}  // namespace

TForm1::TForm1(TPrompt& prompt, const QString& executableFolder, QWidget* parent) : QWidget(parent), Prompt(prompt) {
  setObjectName(QStringLiteral("Form1"));
  setLayout(&FormLayout);
  BuildMenus();
  BuildClientArea();
  NameControls();
  ConnectHandlers();

  ApplySystemFont(*this);

  OpenDialog1.Filter = FromView(OpenDialogFilter());
  OpenDialog1.HideReadOnly = true;
  OpenDialog1.FileMustExist = true;
  OpenDialog1.EnableSizing = true;
  BrowseForFolder1.Folder = QStringLiteral("Select Output Directory");
  BrowseForFolder1.Headline = QStringLiteral("Choose the required output directory below :");

  if (!Converter.LoadCodecLibraries(SupportLibraryFolder(executableFolder.toStdString()), true)) {
    Prompt.Information(this, QStringLiteral("Some files are missing. Please re-install this software"));
    Terminated = true;
    return;
  }

  setWindowTitle(QStringLiteral("Marrowfin"));
  setWindowIcon(ProgramIcon());
  for (QWidget* child : findChildren<QWidget*>())
    if (!child->toolTip().isEmpty()) child->setToolTipDuration(HintHidePauseMs);
  HelpFile = HelpFilePath(executableFolder);
  FitOptionBoxesToCaptions();
  // Opens at the designed size, unless the desktop's font needs more room, and grows as the
  // user likes: the list takes the room gained. Never smaller than what cuts nothing off.
  const QSize needed = minimumSizeHint();
  setMinimumSize(needed);
  resize(std::max(ClientWidth, needed.width()),
         std::max(ClientHeight + MainMenu1.sizeHint().height(), needed.height()));
  if (const QScreen* display = screen()) move(display->availableGeometry().center() - rect().center());

  {
    const QSignalBlocker silent(TrackBar1);
    TrackBar1.setValue(5);
  }
  TrackBar1Change();

  FillComboOutputFormat(*this);
  SetDropDownCount(TOptionBox::OutputFormat, DefaultDropDownCount);

  ClearBox(TOptionBox::AspectRatio);
  for (std::string_view caption : AspectRatioCaptions) AddCaption(TOptionBox::AspectRatio, caption);
  SelectIndex(TOptionBox::AspectRatio, 0);
  {
    const QSignalBlocker silent(ComboLetterBox);
    ComboLetterBox.clear();
    ComboLetterBox.addItems({QStringLiteral("None"), QStringLiteral("LetterBox")});
    ComboLetterBox.setCurrentIndex(0);
  }

  // Tasks run on the main thread start from this window's event loop, and never after it is gone.
  Converter.RunOnMainThreadLater = [this](int delayMs, std::function<void()> work) {
    QTimer::singleShot(delayMs, this, std::move(work));
  };
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  connect(&ButtonAddFile, &QToolButton::clicked, this, &TForm1::ButtonAddFileClick);
  connect(&ButtonRemove, &QToolButton::clicked, this, &TForm1::ButtonRemoveClick);
  connect(&ButtonClear, &QToolButton::clicked, this, &TForm1::ButtonClearClick);
  connect(&ButtonStopConvert, &QToolButton::clicked, this, &TForm1::ButtonStopConvertClick);
  connect(&ButtonConvert, &QToolButton::clicked, this, &TForm1::ButtonConvertClick);
  connect(&ButtonStopSmall, &QPushButton::clicked, this, &TForm1::ButtonStopSmallClick);
  connect(&ButtonBrowseForFolder, &QToolButton::clicked, this, &TForm1::ButtonBrowseForFolderClick);
  connect(&ComboOutputFormat, &QComboBox::currentIndexChanged, this, &TForm1::ComboOutputFormatChange);
  // Styles that open a combo box's list as a menu around the current item show every row
  // and ignore the row count; the plain list view honours "Drop Down Items" on every style.
  ComboOutputFormat.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  ComboOutputFormat.OnDropDown = [this] { ComboOutputFormatDropDown(); };
  connect(&TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
  connect(&ListView1, &QWidget::customContextMenuRequested, this, &TForm1::ListView1ContextPopup);
  connect(&AddFiles1, &QAction::triggered, this, &TForm1::AddFiles1Click);
  connect(&Convert1, &QAction::triggered, this, &TForm1::Convert1Click);
  connect(&Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  connect(&SetAdditionalOptions1, &QAction::triggered, this, &TForm1::SetAdditionalOptions1Click);
  connect(&OpenHelpFile1, &QAction::triggered, this, &TForm1::OpenHelpFile1Click);
  connect(&VisitKestrovoWebsite1, &QAction::triggered, this, &TForm1::VisitKestrovoWebsite1Click);
  connect(&About1, &QAction::triggered, this, &TForm1::About1Click);
  connect(&CheckAllItems1, &QAction::triggered, this, &TForm1::CheckAllItems1Click);
  connect(&UncheckAllItems1, &QAction::triggered, this, &TForm1::UncheckAllItems1Click);
  connect(&RemoveSelectedItem1, &QAction::triggered, this, &TForm1::RemoveSelectedItem1Click);
  connect(&ClearAllItems1, &QAction::triggered, this, &TForm1::ClearAllItems1Click);
}

// ---- The option boxes as the profiles see them ----

QComboBox& TForm1::Box(TOptionBox box) { return const_cast<QComboBox&>(static_cast<const TForm1&>(*this).Box(box)); }

const QComboBox& TForm1::Box(TOptionBox box) const {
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
void TForm1::ClearBox(TOptionBox box) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  combo.clear();
  combo.view()->setMinimumWidth(0);
}

void TForm1::AddCaption(TOptionBox box, std::string_view caption) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  const int selected = combo.currentIndex();
  const QString text = FromView(caption);
  combo.addItem(text);
  // A Qt combo box selects the first item added to it; an option box keeps its selection.
  if (combo.currentIndex() != selected) combo.setCurrentIndex(selected);
  // The boxes are narrow; their open list is as wide as its longest caption.
  const int needed =
      combo.fontMetrics().horizontalAdvance(text) + 2 * combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (combo.view()->minimumWidth() < needed) combo.view()->setMinimumWidth(needed);
}

void TForm1::SelectIndex(TOptionBox box, int index) {
  QComboBox& combo = Box(box);
  const QSignalBlocker silent(combo);
  combo.setCurrentIndex(index);
}

std::string TForm1::BoxText(TOptionBox box) const {
  const QComboBox& combo = Box(box);
  return combo.currentIndex() < 0 ? std::string() : combo.currentText().toStdString();
}

void TForm1::SetDropDownCount(TOptionBox box, int rows) { Box(box).setMaxVisibleItems(rows); }

std::string TForm1::OutputExtension() const { return Extension; }

void TForm1::SetOutputExtension(std::string_view extension) { Extension = extension; }

int TForm1::DropDownItemsSetting() const { return Form4 ? Form4->SpinEdit1.value() : DefaultDropDownCount; }

QString TForm1::StatusPanelText(int panel) const {
  return panel >= 0 && panel < static_cast<int>(StatusPanels.size()) ? StatusPanels[panel].text() : QString();
}

void TForm1::SetStatusPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < static_cast<int>(StatusPanels.size())) StatusPanels[panel].setText(text);
}

// ---- Window events ----

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Shown || event->spontaneous()) return;
  Shown = true;
  FormShow();
}

void TForm1::FormShow() { ComboOutputFormatChange(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (Converting) {
    event->ignore();
    Prompt.Information(this,
                       QStringLiteral("Files are being converted. Stop the conversion first, then close the window."));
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
  if (Form4) SaveSettings(*this, *Form4);
  event->accept();
}

// ---- Commands ----

void TForm1::ButtonRemoveClick() {
  // Rows are removed only between batches: a converting row's place in the list is the
  // batch's only link to it, and a stopped batch still reporting is ended first.
  if (AddingFiles || Converting) return;
  EndBatchRunner();
  const std::vector<int> rows = ListView1.SelectedRows();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) ListView1.DeleteRow(*row);
}

void TForm1::ButtonClearClick() {
  if (AddingFiles || Converting) return;
  EndBatchRunner();
  SetStatusPanelText(1, QString());
  ListView1.Clear();
}

void TForm1::ButtonStopSmallClick() { ButtonStopConvertClick(); }

void TForm1::ButtonBrowseForFolderClick() {
  if (Converting) return;
  // The picker opens at the folder chosen last, in this run or an earlier one.
  if (!EditOutputFolder.text().trimmed().isEmpty()) BrowseForFolder1.Folder = EditOutputFolder.text().trimmed();
  if (Prompt.BrowseForFolder(this, BrowseForFolder1)) EditOutputFolder.setText(BrowseForFolder1.Folder);
}

void TForm1::ComboOutputFormatChange() {
  if (IsSeparatorText(BoxText(TOptionBox::OutputFormat))) {
    SelectIndex(TOptionBox::OutputFormat, PreviousFormatIndex);
    return;
  }
  // The choices made under the profile being left are kept for the next time it is chosen.
  if (ProfileChoicesShown)
    if (const TheAVCodec* previous = OutputFormatRowEntry(PreviousFormatIndex))
      SaveProfileChoices(*this, previous->ProfileId);
  const TheAVCodec* entry = ApplyProfileControls(*this);
  if (entry) {
    ApplyProfileChoices(*this, entry->ProfileId);
    ProfileChoicesShown = true;
  }
  FitVideoBoxesToProfile();
  const QString extension = QString::fromStdString(Extension);
  for (int row = 0; row < ListView1.RowCount(); ++row) ListView1.SetSubItem(row, SubItemOutput, extension);
  SetDropDownCount(TOptionBox::OutputFormat, DropDownItemsSetting());
  PreviousFormatIndex = ComboOutputFormat.currentIndex();
}

void TForm1::ComboOutputFormatDropDown() { SetDropDownCount(TOptionBox::OutputFormat, DropDownItemsSetting()); }

void TForm1::TrackBar1Change() {
  const int position = std::clamp(TrackBar1.value(), 0, static_cast<int>(VolumeSteps.size()) - 1);
  LabelVolume.setText(QString::fromLatin1(VolumeSteps[position].Label));
  VolumePercent = VolumeSteps[position].Percent;
}

void TForm1::ListView1ContextPopup(const QPoint& position) {
  if (!ListPopupEnabled) return;
  PopupListView1.popup(ListView1.viewport()->mapToGlobal(position));
}

void TForm1::AddFiles1Click() { ButtonAddFileClick(); }

void TForm1::Convert1Click() { ButtonConvertClick(); }

void TForm1::Exit1Click() {
  // Exit ends the program as closing the window does: the settings are saved, and while
  // files convert it is refused with the reason.
  if (close()) QCoreApplication::exit(0);
}

void TForm1::SetAdditionalOptions1Click() {
  if (!Form4) return;
  Form4->show();
  Form4->raise();
  Form4->activateWindow();
}

void TForm1::OpenHelpFile1Click() {
  if (!QFileInfo(HelpFile).isFile()) {
    Prompt.Information(this, QStringLiteral("The help file is missing: ") + HelpFile);
    return;
  }
  if (!OpenHelpFile(HelpFile))
    Prompt.Information(this, QStringLiteral("No program is set up to open web pages. The help is the file ") +
                                 HelpFile + QStringLiteral(", which any web browser opens."));
}

void TForm1::OpenOutputFolder1Click() {
  const QString folder = EditOutputFolder.text().trimmed();
  if (folder.isEmpty()) {
    Prompt.Information(this, QStringLiteral("Please select an output folder!"));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    Prompt.Information(this, OutputFolderMissingText(folder));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    Prompt.Information(
        this, QStringLiteral("No file manager is set up to open folders. The converted files are in ") + folder);
}

void TForm1::ListView1Activated(int row) {
  // Only a row converted by this run of the program has a file to open.
  const QString file = ListView1.OutputFile(row);
  if (ListView1.SubItem(row, SubItemProgress) != QStringLiteral("Done") || file.isEmpty()) return;
  if (!QFileInfo(file).isFile()) {
    Prompt.Information(this, QStringLiteral("The converted file is no longer there: ") + file);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
    Prompt.Information(this, QStringLiteral("No program is set up to open ") + file);
}

void TForm1::FitVideoBoxesToProfile() {
  const TheAVCodec* profile = FindProfileByCaption(BoxText(TOptionBox::OutputFormat));
  const bool picture = profile == nullptr || !profile->AudioOnly();
  GroupBoxVideo.setEnabled(picture);
  for (QWidget* control :
       std::initializer_list<QWidget*>{&ComboLetterBox, &LabelLetterBox, &ComboAspectRatio, &LabelAspectRatio})
    control->setEnabled(picture);
}

void TForm1::VisitKestrovoWebsite1Click() { OpenKestrovoWebsite(); }

void TForm1::About1Click() {
  if (FormAbout) FormAbout->exec();
}

void TForm1::CheckAllItems1Click() { ListView1.SetAllChecked(true); }

void TForm1::UncheckAllItems1Click() { ListView1.SetAllChecked(false); }

void TForm1::RemoveSelectedItem1Click() { ButtonRemoveClick(); }

void TForm1::ClearAllItems1Click() { ButtonClearClick(); }

}  // namespace mf
