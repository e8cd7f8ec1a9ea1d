// The main window's look: menus, captions, hints, icons and the layout of the client area.
// Behaviour is in MainWindow.cpp.
#include <QIcon>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <map>

#include "profiles/Catalogue.h"
#include "profiles/OptionSets.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf {

namespace {

// Icon from the desktop's theme, or the style's own when the theme lacks it.
QIcon ToolIcon(const QWidget& window, const char* themeName, QStyle::StandardPixmap fallback) {
  // QIcon::fromTheme uses the named icon when the desktop's icon theme has it and otherwise the
  // style's standard pixmap. The fallback is built on every call, even when the theme supplies the
  // icon.
  return QIcon::fromTheme(QString::fromLatin1(themeName), window.style()->standardIcon(fallback));
}

// Sets up a toolbar button: caption and hint, a 24×24 icon drawn beside the text, and a flat look
// (auto-raise) until the pointer is over it. The pointing-hand cursor shows it can be clicked.
void SetUpToolButton(QToolButton& button, const QString& caption, const QString& hint, const QIcon& icon) {
  button.setText(caption);
  button.setToolTip(hint);
  button.setIcon(icon);
  button.setIconSize(QSize(24, 24));
  button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button.setAutoRaise(true);
  button.setCursor(Qt::PointingHandCursor);
}

// Adds the source captions in the order given, so item indices follow the list. The same Latin-1
// source texts are what FindSourceCaption is later given to pick the default item.
void AddCaptions(QComboBox& box, std::initializer_list<const char*> captions) {
  for (const char* caption : captions) AddCaptionItem(box, QString::fromLatin1(caption));
}

// Only leading and trailing blanks are trimmed, e.g. "Video Si&ze : " becomes "Video Si&ze :".
// setBuddy makes the label's mnemonic (Alt+Z here) move the focus to the field.
void AddFormRow(QFormLayout& layout, QLabel& label, const QString& caption, QWidget& field) {
  // The layout spaces label and field; a caption's trailing blank would only widen the column.
  label.setText(caption.trimmed());
  label.setBuddy(&field);
  layout.addRow(&label, &field);
}

// The group takes the form layout as its own. All three groups share these margins and spacings.
// With DontWrapRows a label stays on the same line as its box however narrow the group becomes.
// AllNonFixedFieldsGrow lets the boxes take the rest of the group's width.
void SetUpGroup(QGroupBox& group, QFormLayout& layout, const QString& title) {
  group.setTitle(title);
  group.setLayout(&layout);
  layout.setContentsMargins(7, 8, 7, 10);
  layout.setHorizontalSpacing(4);
  layout.setVerticalSpacing(6);
  layout.setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout.setRowWrapPolicy(QFormLayout::DontWrapRows);
}

}  // namespace

// Builds the menu bar's three menus, the list's context menu and the keyboard shortcuts. Each
// QAction is a member, so the same object appears in a menu and is also triggered by its key.
void TMainWindow::BuildMenus() {
  FileMenu.setTitle(tr("&File"));
  AddFilesAction.setText(tr("Add Files"));
  ConvertAction.setText(tr("Convert"));
  ExitAction.setText(tr("Exit"));
  AddFilesAction.setIcon(ToolIcon(*this, "list-add", QStyle::SP_FileDialogNewFolder));
  ConvertAction.setIcon(ToolIcon(*this, "media-playback-start", QStyle::SP_MediaPlay));
  ExitAction.setIcon(ToolIcon(*this, "application-exit", QStyle::SP_DialogCloseButton));
  // The ellipsis shows that a folder dialog follows before anything is added.
  AddFolderAction.setText(tr("Add Folder\u2026"));
  AddFolderAction.setIcon(ToolIcon(*this, "folder-open", QStyle::SP_DirOpenIcon));
  OpenOutputFolderAction.setText(tr("Open Output Folder"));
  // Uses the same theme name and fallback as AddFolderAction, so both menu items show the same
  // folder icon.
  OpenOutputFolderAction.setIcon(ToolIcon(*this, "folder-open", QStyle::SP_DirOpenIcon));
  FileMenu.addAction(&AddFilesAction);
  FileMenu.addAction(&AddFolderAction);
  FileMenu.addSeparator();
  FileMenu.addAction(&ConvertAction);
  FileMenu.addAction(&OpenOutputFolderAction);
  FileMenu.addSeparator();
  FileMenu.addAction(&ExitAction);

  OptionsMenu.setTitle(tr("&Options"));
  AdditionalOptionsAction.setText(tr("Set Additional Options"));
  AdditionalOptionsAction.setIcon(ToolIcon(*this, "preferences-system", QStyle::SP_FileDialogDetailedView));
  OptionsMenu.addAction(&AdditionalOptionsAction);

  HelpMenu.setTitle(tr("&Help"));
  OpenHelpAction.setText(tr("Open Help File"));
  OpenHelpAction.setIcon(ToolIcon(*this, "help-contents", QStyle::SP_DialogHelpButton));
  // QKeySequence::HelpContents is the platform's standard help key.
  OpenHelpAction.setShortcut(QKeySequence::HelpContents);
  VisitWebsiteAction.setText(tr("Visit Kestrovo Website"));
  AboutAction.setText(tr("About"));
  AboutAction.setIcon(ToolIcon(*this, "help-about", QStyle::SP_MessageBoxInformation));
  HelpMenu.addAction(&OpenHelpAction);
  HelpMenu.addSeparator();
  HelpMenu.addAction(&VisitWebsiteAction);
  HelpMenu.addSeparator();
  HelpMenu.addAction(&AboutAction);
  // The keys work wherever the focus is in the window, not only in the open menu. Delete
  // belongs to the list alone: in a box it edits nothing, but it must not remove rows either.
  AddFilesAction.setShortcut(QKeySequence::Open);
  // Ctrl+Shift+O sits beside the platform's Open key (QKeySequence::Open) used for Add Files.
  AddFolderAction.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  ConvertAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  ExitAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // StopAction is in no menu, so adding it to the window below is what lets Esc work at all. It
  // starts disabled because nothing converts yet.
  StopAction.setShortcut(QKeySequence(Qt::Key_Escape));
  StopAction.setEnabled(false);
  // An action's shortcut only fires once the action is added to a widget. Added to the window,
  // these keys keep the default window-wide shortcut context.
  for (QAction* action : {&AddFilesAction, &AddFolderAction, &ConvertAction, &ExitAction, &OpenHelpAction, &StopAction})
    addAction(action);
  // With WidgetShortcut and the action added to FileList, Delete fires only while the list has the
  // focus.
  RemoveSelectedAction.setShortcut(QKeySequence::Delete);
  RemoveSelectedAction.setShortcutContext(Qt::WidgetShortcut);
  FileList.addAction(&RemoveSelectedAction);
  // Ctrl+E is limited to the list like Delete, so it always concerns the list's selected row. The
  // menu item below shows the same key.
  EditPartAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  EditPartAction.setShortcutContext(Qt::WidgetShortcut);
  FileList.addAction(&EditPartAction);

  // Menus appear on the bar in the order added: File, Options, Help.
  MainMenu.addMenu(&FileMenu);
  MainMenu.addMenu(&OptionsMenu);
  MainMenu.addMenu(&HelpMenu);

  // Texts of the list's context menu. Start and End comes first, then the check commands, then the
  // removals, with separators between the groups.
  CheckAllAction.setText(tr("Check All Items"));
  UncheckAllAction.setText(tr("Uncheck All Items"));
  RemoveSelectedAction.setText(tr("Remove Selected Item"));
  ClearAllAction.setText(tr("Clear All Items"));
  EditPartAction.setText(tr("Start and End\u2026"));
  FileListMenu.addAction(&EditPartAction);
  FileListMenu.addSeparator();
  FileListMenu.addAction(&CheckAllAction);
  FileListMenu.addAction(&UncheckAllAction);
  FileListMenu.addSeparator();
  FileListMenu.addAction(&RemoveSelectedAction);
  FileListMenu.addAction(&ClearAllAction);
}

// The outer layout stacks the menu bar, the client area and the status bar with no margins. The
// client area has stretch 1, so it alone takes extra height. Inside, from top to bottom: tool
// buttons, file list, details toggle and pane, output line, setting groups, and progress.
void TMainWindow::BuildClientArea() {
  FormLayout.setContentsMargins(0, 0, 0, 0);
  FormLayout.setSpacing(0);
  FormLayout.setMenuBar(&MainMenu);
  FormLayout.addLayout(&ClientLayout, 1);
  FormLayout.addWidget(&StatusBar);
  ClientLayout.setContentsMargins(8, 6, 8, 8);
  ClientLayout.setSpacing(8);

  // Tool buttons: list commands on the left, conversion commands on the right.
  SetUpToolButton(ButtonAddFile, tr("&Add Files"), tr("Add Files to Convert"),
                  ToolIcon(*this, "list-add", QStyle::SP_FileDialogNewFolder));
  SetUpToolButton(ButtonAddFolder, tr("Add Fol&der"), tr("Add The Video And Audio Files Of A Folder"),
                  ToolIcon(*this, "folder-open", QStyle::SP_DirOpenIcon));
  SetUpToolButton(ButtonRemove, tr("&Remove"), tr("Remove A Single File From List"),
                  ToolIcon(*this, "list-remove", QStyle::SP_DialogDiscardButton));
  SetUpToolButton(ButtonClear, tr("&Clear All "), tr("Clear All Files Listed"),
                  ToolIcon(*this, "edit-clear-all", QStyle::SP_DialogResetButton));
  SetUpToolButton(ButtonStopConvert, tr("&Stop Convert"), tr("Stop Conversion"),
                  ToolIcon(*this, "media-playback-stop", QStyle::SP_MediaStop));
  SetUpToolButton(ButtonConvert, tr("Convert &Now !"), tr("Start Conversion"),
                  ToolIcon(*this, "media-playback-start", QStyle::SP_MediaPlay));
  // The font is copied from the button and only made bold, so family and size stay those of the
  // other buttons.
  QFont strong = ButtonConvert.font();
  strong.setBold(true);
  ButtonConvert.setFont(strong);
  ToolLayout.setSpacing(4);
  ToolLayout.addWidget(&ButtonAddFile);
  ToolLayout.addWidget(&ButtonAddFolder);
  ToolLayout.addWidget(&ButtonRemove);
  ToolLayout.addWidget(&ButtonClear);
  // The stretch pushes Stop Convert and Convert Now to the right edge.
  ToolLayout.addStretch(1);
  ToolLayout.addWidget(&ButtonStopConvert);
  ToolLayout.addWidget(&ButtonConvert);
  ClientLayout.addLayout(&ToolLayout);

  // A right click then emits customContextMenuRequested instead of showing Qt's default menu,
  // leaving the choice of menu to the window.
  FileList.setContextMenuPolicy(Qt::CustomContextMenu);
  // The handlers of the controls added beside the designed ones are wired where the controls
  // are made. A drop is taken in while its drag is still running; the files are added once
  // it has ended, so the intake's event processing never runs inside the drag.
  connect(&ButtonAddFolder, &QToolButton::clicked, this, &TMainWindow::ButtonAddFolderClick);
  connect(&AddFolderAction, &QAction::triggered, this, &TMainWindow::AddFolderActionClick);
  connect(&ButtonOpenOutputFolder, &QToolButton::clicked, this, &TMainWindow::OpenOutputFolderActionClick);
  connect(&OpenOutputFolderAction, &QAction::triggered, this, &TMainWindow::OpenOutputFolderActionClick);
  // Esc reaches the Stop Convert handler only while Converting is set. Otherwise it does nothing,
  // even if the action were enabled.
  connect(&StopAction, &QAction::triggered, this, [this] {
    if (Converting) ButtonStopConvertClick();
  });
  // Double-click or Enter on a row.
  connect(&FileList, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { FileListActivated(index.row()); });
  // Drops are refused under the same conditions in which AddPaths refuses to add: while converting
  // or while an intake runs.
  FileList.DropsAllowed = [this] { return !Converting && !IntakeRunning; };
  // The paths are captured by value because the list passed in is only guaranteed during this
  // call. The deferred AddPaths rechecks its own conditions when it runs.
  FileList.FilesDropped = [this](const QStringList& paths) {
    QTimer::singleShot(0, this, [this, paths] { AddPaths(paths); });
  };
  // The list gets stretch 1, so it takes the height the window gains. The rows around it keep
  // their natural height.
  ClientLayout.addWidget(&FileList, 1);

  // Every failure's reason stays here, also after the rows it belongs to are gone.
  ButtonShowDetails.setText(tr("Sho&w Details"));
  ButtonShowDetails.setToolTip(tr("Why Files Could Not Be Read Or Converted"));
  // A checkable button makes toggled carry the new state: checked shows the pane with a down
  // arrow, unchecked hides it with a right arrow.
  ButtonShowDetails.setCheckable(true);
  ButtonShowDetails.setAutoRaise(true);
  ButtonShowDetails.setArrowType(Qt::RightArrow);
  ButtonShowDetails.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(&ButtonShowDetails, &QToolButton::toggled, this, [this](bool shown) {
    ButtonShowDetails.setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    FailureLog.setVisible(shown);
  });
  DetailsLayout.setContentsMargins(0, 0, 0, 0);
  DetailsLayout.addWidget(&ButtonShowDetails);
  DetailsLayout.addStretch(1);
  ClientLayout.addLayout(&DetailsLayout);
  // The pane starts hidden to match the button's initial unchecked state; toggling keeps the two
  // in step.
  FailureLog.hide();
  ClientLayout.addWidget(&FailureLog);

  // Output format and folder on one line.
  LabelOutputFormat.setText(tr("Output For&mat : "));
  LabelOutputFormat.setBuddy(&ComboOutputFormat);
  // The box asks for room for 33 characters plus an icon rather than growing with its longest
  // profile caption. FitOptionBoxesToCaptions later sets its minimum width from the real captions.
  ComboOutputFormat.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboOutputFormat.setMinimumContentsLength(33);
  LabelOutputFolder.setText(tr("O&utput Folder : "));
  LabelOutputFolder.setBuddy(&EditOutputFolder);
  // Read-only but enabled: a disabled field draws the chosen folder in the faint colour of
  // a placeholder, and its text could not be selected and copied.
  EditOutputFolder.setReadOnly(true);
  // The placeholder shows only while the field is empty, that is, until a folder is chosen.
  EditOutputFolder.setPlaceholderText(tr("No folder chosen yet"));
  ButtonBrowseForFolder.setToolTip(tr("Browse For Folder"));
  ButtonBrowseForFolder.setIcon(ToolIcon(*this, "folder-open", QStyle::SP_DirOpenIcon));
  ButtonBrowseForFolder.setText(QStringLiteral("..."));
  ButtonBrowseForFolder.setCursor(Qt::PointingHandCursor);
  OutputLayout.setHorizontalSpacing(6);
  OutputLayout.addWidget(&LabelOutputFormat, 0, 0);
  OutputLayout.addWidget(&ComboOutputFormat, 0, 1);
  // Column 2 holds nothing; it only keeps a gap of at least 10 pixels between the format box and
  // the folder caption.
  OutputLayout.setColumnMinimumWidth(2, 10);
  OutputLayout.addWidget(&LabelOutputFolder, 0, 3);
  OutputLayout.addWidget(&EditOutputFolder, 0, 4);
  OutputLayout.addWidget(&ButtonBrowseForFolder, 0, 5);
  // Beside the folder it opens; an icon only, so the row keeps its designed width.
  ButtonOpenOutputFolder.setToolTip(tr("Open Output Folder"));
  ButtonOpenOutputFolder.setAccessibleName(tr("Open Output Folder"));
  ButtonOpenOutputFolder.setIcon(ToolIcon(*this, "document-open-folder", QStyle::SP_DirLinkIcon));
  ButtonOpenOutputFolder.setCursor(Qt::PointingHandCursor);
  // Column 6 follows the browse button in column 5, so the folder field, both folder buttons and
  // the check box read left to right.
  OutputLayout.addWidget(&ButtonOpenOutputFolder, 0, 6);
  // On the folder's line: a line of its own would make the window taller.
  CheckBoxBesideSource.setText(tr("&Beside sources"));
  CheckBoxBesideSource.setToolTip(
      tr("Save each converted file in the folder of its source instead of the output folder"));
  connect(&CheckBoxBesideSource, &QCheckBox::toggled, this, &TMainWindow::CheckBoxBesideSourceChange);
  OutputLayout.addWidget(&CheckBoxBesideSource, 0, 7);
  // Only column 4, the folder field, stretches. Every other column keeps its natural width when
  // the window widens.
  OutputLayout.setColumnStretch(4, 1);
  ClientLayout.addLayout(&OutputLayout);

  // The three setting groups side by side, equally wide.
  SetUpGroup(GroupBoxVideo, VideoLayout, tr(" Video Settings "));
  AddFormRow(VideoLayout, LabelVideoCodec, tr("&Video Codec : "), ComboVideoCodec);
  AddFormRow(VideoLayout, LabelVideoSize, tr("Video Si&ze : "), ComboVideoSize);
  // The rate box's caption starts as QualityCaption; TargetSizeCaption is the other text this
  // label can carry.
  AddFormRow(VideoLayout, LabelVideoBitrate, tr(QualityCaption), ComboVideoBitrate);
  AddFormRow(VideoLayout, LabelVideoFramerate, tr("Video Framerat&e : "), ComboVideoFramerate);
  SetUpGroup(GroupBoxAudio, AudioLayout, tr(" Audio Settings "));
  AddFormRow(AudioLayout, LabelAudioCodec, tr("Aud&io Codec : "), ComboAudioCodec);
  AddFormRow(AudioLayout, LabelAudioBitrate, tr("Audio &Bitrate :"), ComboAudioBitrate);
  AddFormRow(AudioLayout, LabelAudioChannels, tr("Audio Channe&ls :"), ComboAudioChannels);
  AddFormRow(AudioLayout, LabelSamplingRate, tr("Sam&pling Rate : "), ComboSamplingRate);
  SetUpGroup(GroupBoxGeneral, GeneralLayout, tr(" General Settings "));
  AddFormRow(GeneralLayout, LabelLetterBox, tr("Video Zoo&m : "), ComboLetterBox);
  ComboLetterBox.setToolTip(tr("Add a letterbox to keep video aspect ratio"));
  AddFormRow(GeneralLayout, LabelAspectRatio, tr("As&pect Ratio : "), ComboAspectRatio);
  VolumeSlider.setOrientation(Qt::Horizontal);
  // Slider positions are indices into VolumeSteps, from 0 to its size minus one. For example, 9
  // steps give positions 0 to 8. A page step of 1 makes a click on the groove move one step, and
  // there is one tick per step.
  VolumeSlider.setRange(0, static_cast<int>(VolumeSteps.size()) - 1);
  VolumeSlider.setPageStep(1);
  VolumeSlider.setTickPosition(QSlider::TicksBelow);
  VolumeSlider.setTickInterval(1);
  // Reserves the width of "200%" plus 4 pixels, so the label does not change width and shift the
  // slider as the shown percentage changes.
  LabelVolume.setMinimumWidth(LabelVolume.fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 4);
  LabelVolume.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  VolumeLayout.setSpacing(6);
  VolumeLayout.addWidget(&VolumeSlider, 1);
  VolumeLayout.addWidget(&LabelVolume);
  LabelVolumeCaption.setText(tr("Vol&ume :"));
  LabelVolumeCaption.setBuddy(&VolumeSlider);
  // A layout can be a form row's field: the slider and its percentage label share the row beside
  // the Volume caption.
  GeneralLayout.addRow(&LabelVolumeCaption, &VolumeLayout);
  for (QComboBox* box :
       {&ComboVideoCodec, &ComboVideoSize, &ComboVideoBitrate, &ComboVideoFramerate, &ComboAudioCodec,
        &ComboAudioBitrate, &ComboAudioChannels, &ComboSamplingRate, &ComboLetterBox, &ComboAspectRatio}) {
    // Each box starts from a minimum of 6 characters rather than its longest item. The profiles
    // refill these boxes, and FitOptionBoxesToCaptions raises their minimum widths to the widest
    // possible caption.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
  }
  SettingsLayout.setSpacing(6);
  SettingsLayout.addWidget(&GroupBoxVideo, 1);
  SettingsLayout.addWidget(&GroupBoxAudio, 1);
  SettingsLayout.addWidget(&GroupBoxGeneral, 1);
  ClientLayout.addLayout(&SettingsLayout);

  // The designed items; the profile of the selected output format replaces them when the
  // window is first shown.
  AddCaptions(ComboVideoCodec, {"MPEG4", "XVid", "H264"});
  AddCaptions(ComboVideoSize, {"Original Video Size", "320 x 240 (VGA)", "640 x 480 (VGA)"});
  AddCaptions(ComboVideoBitrate, {"128 Kbps", "256 Kbps", "384 Kbps", "512 Kbps", "768 Kbps", "1000 Kbps", "1500 Kbps",
                                  "2000 Kbps", "2500 Kbps"});
  // The default item is found by its source text rather than by index, so it stays right if the
  // caption list changes order.
  ComboVideoBitrate.setCurrentIndex(FindSourceCaption(ComboVideoBitrate, QStringLiteral("512 Kbps")));
  AddCaptions(ComboVideoFramerate,
              {" Auto", "10.0 fps", "14.985 fps", "15.0 fps", "23.976 fps", "25.0 fps", "29.97 fps", "30.0 fps"});
  AddCaptions(ComboAudioBitrate, {"32 Kbps", "64 Kbps", "96 Kbps", "128 Kbps", "160 Kbps", "192 Kbps"});
  ComboAudioBitrate.setCurrentIndex(FindSourceCaption(ComboAudioBitrate, QStringLiteral("128 Kbps")));
  AddCaptions(ComboAudioChannels, {"Stereo", "Mono"});
  AddCaptions(ComboSamplingRate, {"11025 Hz", "22050 Hz", "32000 Hz", "44100 Hz", "48000 Hz"});
  ComboSamplingRate.setCurrentIndex(FindSourceCaption(ComboSamplingRate, QStringLiteral("44100 Hz")));

  // Progress of the running conversion, with its own stop button beside it.
  BatchProgressBar.setRange(0, 100);
  BatchProgressBar.setValue(0);
  BatchProgressBar.setTextVisible(true);
  ButtonStopSmall.setText(tr("S&top"));
  ButtonStopSmall.setIcon(ToolIcon(*this, "media-playback-stop", QStyle::SP_MediaStop));
  ButtonStopSmall.setToolTip(tr("Stop Conversion"));
  // Nothing runs yet.
  ButtonStopSmall.setEnabled(false);
  ButtonStopConvert.setEnabled(false);
  ProgressLayout.setSpacing(8);
  ProgressLayout.addWidget(&BatchProgressBar, 1);
  ProgressLayout.addWidget(&ButtonStopSmall);
  ClientLayout.addLayout(&ProgressLayout);

  // Minimum widths of the three panels. Only the last one gets stretch 1 (i + 1 equals the panel
  // count), so it takes the rest of the bar's width. Panels added with addWidget can be covered by
  // a temporary status-bar message.
  constexpr std::array<int, 3> panelWidths = {150, 300, 50};
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    StatusPanels[i].setMinimumWidth(panelWidths[i]);
    StatusPanels[i].setContentsMargins(4, 0, 4, 0);
    StatusBar.addWidget(&StatusPanels[i], i + 1 == StatusPanels.size() ? 1 : 0);
  }
  StatusBar.setSizeGripEnabled(false);
  // Panel 0 is the status text; StatusPanelText and SetStatusPanelText address the panels by these
  // indices, 0 to 2.
  StatusPanels[0].setText(tr("Ready"));

  // What a screen reader says of the controls without a caption of their own; the rest are
  // named from their captions once the window is built (NameControlsForAccessibility).
  ButtonBrowseForFolder.setAccessibleName(tr("Browse For Folder"));
  FileList.setAccessibleName(tr("Files to convert"));
  FileList.setAccessibleDescription(
      tr("Checked files are converted; Enter opens a converted file, the context menu has more commands"));
  FailureLog.setAccessibleName(tr("Details"));
  BatchProgressBar.setAccessibleName(tr("Conversion progress"));
  LabelVolume.setAccessibleName(tr("Volume"));
  MainMenu.setAccessibleName(tr("Menu bar"));
}

// For each option box this gathers every caption any catalogue profile can put into it: items plus
// the selected text, the aspect-ratio captions, and every format caption. The box's minimum width
// becomes what the style needs for the widest of these and the box's current items. Catalogue rows
// without an option set add nothing.
void TMainWindow::FitOptionBoxesToCaptions() {
  // Every caption any profile can put into a box, so that no choice is ever cut off.
  std::map<TOptionBox, QStringList> captions;
  const auto collect = [&captions](TOptionBox box, const TBoxContent& content) {
    for (std::string_view item : content.Items) captions[box] << ShownCaption(item);
    // The selected text is added on its own because it may not be among the items; an empty one
    // adds nothing.
    if (!content.Selected.empty()) captions[box] << ShownCaption(content.Selected);
  };
  for (const TProfileRow& entry : OutputFormatTable) {
    const TOptionSet* set = FindOptionSet(entry.ProfileId);
    if (!set) continue;
    collect(TOptionBox::VideoCodec, set->VideoCodec);
    collect(TOptionBox::VideoSize, set->VideoSize);
    collect(TOptionBox::VideoBitrate, set->VideoBitrate);
    collect(TOptionBox::VideoFramerate, set->VideoFramerate);
    collect(TOptionBox::AudioCodec, set->AudioCodec);
    collect(TOptionBox::AudioBitrate, set->AudioBitrate);
    collect(TOptionBox::SamplingRate, set->SamplingRate);
  }
  for (std::string_view item : AspectRatioCaptions) captions[TOptionBox::AspectRatio] << ShownCaption(item);
  for (const TProfileRow& entry : OutputFormatTable) captions[TOptionBox::OutputFormat] << ShownCaption(entry.Caption);

  // The list is taken by value so the box's current items are added to a copy. AudioChannels
  // collects nothing above, so operator[] gives it an empty list and only its current items count.
  const auto fit = [](QComboBox& combo, QStringList texts) {
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    int textWidth = 0;
    for (const QString& text : texts) textWidth = std::max(textWidth, combo.fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QSize contents(textWidth, combo.fontMetrics().height());
    // sizeFromContents adds the style's frame, arrow and padding to the text size. For example, a
    // widest text of 120 pixels yields a minimum width of 120 plus whatever the style adds.
    combo.setMinimumWidth(combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo).width());
  };
  for (TOptionBox box :
       {TOptionBox::OutputFormat, TOptionBox::VideoCodec, TOptionBox::VideoSize, TOptionBox::VideoBitrate,
        TOptionBox::VideoFramerate, TOptionBox::AudioCodec, TOptionBox::AudioBitrate, TOptionBox::SamplingRate,
        TOptionBox::AudioChannels, TOptionBox::AspectRatio})
    fit(Box(box), captions[box]);
  // The letterbox box is no TOptionBox, so it is fitted to its two translated captions plus its
  // current items.
  fit(ComboLetterBox, {tr("None"), tr("LetterBox")});
}

void TMainWindow::NameControls() {
  // Object names are the designed names, so a control can be found by the name it has
  // everywhere else.
  const std::initializer_list<std::pair<QObject*, const char*>> names = {
      {&MainMenu, "MainMenu"},
      {&FileMenu, "FileMenu"},
      {&OptionsMenu, "OptionsMenu"},
      {&HelpMenu, "HelpMenu"},
      {&AddFilesAction, "AddFilesAction"},
      {&AddFolderAction, "AddFolderAction"},
      {&ConvertAction, "ConvertAction"},
      {&ExitAction, "ExitAction"},
      {&AdditionalOptionsAction, "AdditionalOptionsAction"},
      {&OpenHelpAction, "OpenHelpAction"},
      {&VisitWebsiteAction, "VisitWebsiteAction"},
      {&AboutAction, "AboutAction"},
      {&FileListMenu, "FileListMenu"},
      {&CheckAllAction, "CheckAllAction"},
      {&UncheckAllAction, "UncheckAllAction"},
      {&RemoveSelectedAction, "RemoveSelectedAction"},
      {&ClearAllAction, "ClearAllAction"},
      {&ButtonAddFile, "ButtonAddFile"},
      {&ButtonAddFolder, "ButtonAddFolder"},
      {&ButtonOpenOutputFolder, "ButtonOpenOutputFolder"},
      {&OpenOutputFolderAction, "OpenOutputFolderAction"},
      {&StopAction, "StopAction"},
      {&ButtonRemove, "ButtonRemove"},
      {&ButtonClear, "ButtonClear"},
      {&ButtonStopConvert, "ButtonStopConvert"},
      {&ButtonConvert, "ButtonConvert"},
      {&FileList, "FileList"},
      {&ButtonShowDetails, "ButtonShowDetails"},
      {&FailureLog, "FailureLog"},
      {&ComboOutputFormat, "ComboOutputFormat"},
      {&EditOutputFolder, "EditOutputFolder"},
      {&ButtonBrowseForFolder, "ButtonBrowseForFolder"},
      {&CheckBoxBesideSource, "CheckBoxBesideSource"},
      {&GroupBoxVideo, "GroupBoxVideo"},
      {&ComboVideoCodec, "ComboVideoCodec"},
      {&ComboVideoSize, "ComboVideoSize"},
      {&ComboVideoBitrate, "ComboVideoBitrate"},
      {&ComboVideoFramerate, "ComboVideoFramerate"},
      {&GroupBoxAudio, "GroupBoxAudio"},
      {&ComboAudioCodec, "ComboAudioCodec"},
      {&ComboAudioBitrate, "ComboAudioBitrate"},
      {&ComboAudioChannels, "ComboAudioChannels"},
      {&ComboSamplingRate, "ComboSamplingRate"},
      {&GroupBoxGeneral, "GroupBoxGeneral"},
      {&ComboLetterBox, "ComboLetterBox"},
      {&ComboAspectRatio, "ComboAspectRatio"},
      {&VolumeSlider, "VolumeSlider"},
      {&LabelVolume, "LabelVolume"},
      {&BatchProgressBar, "BatchProgressBar"},
      {&ButtonStopSmall, "ButtonStopSmall"},
      {&StatusBar, "StatusBar"},
  };
  // setObjectName lets findChild and style-sheet selectors such as #ButtonConvert reach each
  // control. The names are plain ASCII literals, so Latin-1 conversion is enough.
  for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));
}

}  // namespace mf
