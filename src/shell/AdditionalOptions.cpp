/*
 * Builds the Additional Options dialog and lets the main window read and set its choices. The
 * constructor lays out every control and connects the few that act at once. It then names the
 * controls for screen readers and loads the saved settings last, so loading goes through the same
 * setters and signals a user's changes do. The row count reaches the main window on each change.
 * Every other choice stays in its control until the main window reads it. Audio tracks and When
 * done map a combo index straight to their enum.
 */
#include "shell/AdditionalOptions.h"

#include <QThread>

#include <algorithm>

#include "profiles/LoudnessChoice.h"
#include "profiles/TrackChoiceText.h"
#include "shell/AccessibleNames.h"
#include "shell/MainWindow.h"
#include "shell/SettingsStore.h"
#include "shell/SystemFont.h"
#include "shell/Translation.h"

namespace mf {

namespace {

// LoudnessTargets' labels, for the translation tools to find.
[[maybe_unused]] constexpr const char* LoudnessTargetLabels[] = {
    QT_TRANSLATE_NOOP("mf::TOptionsDialog", "Unchanged"),
    QT_TRANSLATE_NOOP("mf::TOptionsDialog", "Broadcast −23 LUFS"),
    QT_TRANSLATE_NOOP("mf::TOptionsDialog", "Podcast −16 LUFS"),
    QT_TRANSLATE_NOOP("mf::TOptionsDialog", "Streaming −14 LUFS"),
};

}  // namespace

// Passing mainWindow as the Qt parent makes the dialog its child. MainWindow is held as a
// reference.
TOptionsDialog::TOptionsDialog(TMainWindow& mainWindow)
    : QDialog(&mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      MainWindow(mainWindow) {
  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowTitle(tr("Additional Options"));
  setLayout(&FormLayout);
  FormLayout.setSizeConstraint(QLayout::SetFixedSize);
  FormLayout.setContentsMargins(14, 12, 14, 12);
  FormLayout.setSpacing(12);

  OptionsGroup.setTitle(tr(" Additional Options "));
  OptionsGroup.setLayout(&GroupLayout);
  GroupLayout.setContentsMargins(12, 10, 12, 12);
  GroupLayout.setSpacing(10);
  CheckBoxOverWrite.setObjectName(QStringLiteral("CheckBoxOverWrite"));
  CheckBoxOverWrite.setText(tr("Overwrite Existing File With The Same Name"));
  CheckBoxOverWrite.setChecked(false);
  GroupLayout.addWidget(&CheckBoxOverWrite);
  DropDownRowsBox.setObjectName(QStringLiteral("DropDownRowsBox"));
  // The start value is set before the signal is connected, so it is not pushed to the main window.
  DropDownRowsBox.setRange(MinDropDownItems, MaxDropDownItems);
  DropDownRowsBox.setValue(InitialDropDownItems);
  DropDownRowsLabel.setText(tr(" Drop Down Items in Output Format List"));
  DropDownRowsLabel.setBuddy(&DropDownRowsBox);
  SpinLayout.setSpacing(6);
  SpinLayout.addWidget(&DropDownRowsBox);
  SpinLayout.addWidget(&DropDownRowsLabel, 1);
  GroupLayout.addLayout(&SpinLayout);
  ComboSimultaneous.setObjectName(QStringLiteral("ComboSimultaneous"));
  ComboSimultaneous.addItem(tr("Auto"));
  // With idealThreadCount() 8, the items are Auto, 1 … 8, so index n means n at once. The max
  // keeps at least "1" when the count is unknown.
  for (int count = 1; count <= std::max(1, QThread::idealThreadCount()); ++count)
    ComboSimultaneous.addItem(QString::number(count));
  LabelSimultaneous.setText(tr(" Simultaneous conversions"));
  LabelSimultaneous.setBuddy(&ComboSimultaneous);
  SimultaneousLayout.setSpacing(6);
  SimultaneousLayout.addWidget(&ComboSimultaneous);
  SimultaneousLayout.addWidget(&LabelSimultaneous, 1);
  GroupLayout.addLayout(&SimultaneousLayout);
  LabelAudioTracks.setText(tr("Audio tracks:"));
  LabelAudioTracks.setBuddy(&ComboAudioTracks);
  ComboAudioTracks.setObjectName(QStringLiteral("ComboAudioTracks"));
  // In the order of TAudioTracks::TRule: the index is the rule.
  ComboAudioTracks.addItems({tr("As the profile chooses"), tr("All"), tr("The default one"), tr("These languages:")});
  EditAudioLanguages.setObjectName(QStringLiteral("EditAudioLanguages"));
  EditAudioLanguages.setPlaceholderText(QStringLiteral("eng,fra"));
  // Letters, commas and blanks: a code of another shape is told about when converting.
  AudioLanguagesValidator.setRegularExpression(QRegularExpression(QStringLiteral("[A-Za-z, ]*")));
  EditAudioLanguages.setValidator(&AudioLanguagesValidator);
  AudioTracksLayout.setSpacing(6);
  AudioTracksLayout.addWidget(&LabelAudioTracks);
  AudioTracksLayout.addWidget(&ComboAudioTracks);
  AudioTracksLayout.addWidget(&EditAudioLanguages, 1);
  GroupLayout.addLayout(&AudioTracksLayout);
  // Called directly because the signal is connected only later. At index 0 the language box starts
  // disabled.
  AudioTracksChange();
  CheckBoxCopyStreams.setObjectName(QStringLiteral("CheckBoxCopyStreams"));
  CheckBoxCopyStreams.setText(tr("Copy streams that already fit"));
  CheckBoxCopyStreams.setToolTip(
      tr("Today's profiles take a video or sound stream that already is what they make as it "
         "is, instead of encoding it again: much faster, and nothing is lost"));
  CheckBoxCopyStreams.setChecked(true);
  GroupLayout.addWidget(&CheckBoxCopyStreams);
  LabelLoudness.setText(tr("&Loudness:"));
  LabelLoudness.setBuddy(&ComboLoudness);
  ComboLoudness.setObjectName(QStringLiteral("ComboLoudness"));
  // tr() here uses this class's context, the one the labels above are registered in. Each item's
  // data is its LUFS, read back by LoudnessTargetLufs.
  for (const TLoudnessTarget& target : LoudnessTargets) ComboLoudness.addItem(tr(target.Label), target.Lufs);
  ComboLoudness.setToolTip(
      tr("Measures each file's loudness first and brings it to the target with one gain, "
         "the dynamics kept; the volume slider rests meanwhile"));
  LoudnessLayout.setSpacing(6);
  LoudnessLayout.addWidget(&LabelLoudness);
  LoudnessLayout.addWidget(&ComboLoudness, 1);
  GroupLayout.addLayout(&LoudnessLayout);
  CheckBoxReplayGain.setObjectName(QStringLiteral("CheckBoxReplayGain"));
  CheckBoxReplayGain.setText(tr("Write &ReplayGain tags"));
  CheckBoxReplayGain.setToolTip(
      tr("Measures each file's loudness and writes it as tags players even out by; the sound stays as it is"));
  GroupLayout.addWidget(&CheckBoxReplayGain);
  LabelWhenDone.setText(tr("When done:"));
  LabelWhenDone.setBuddy(&ComboWhenDone);
  ComboWhenDone.setObjectName(QStringLiteral("ComboWhenDone"));
  // In the order of TWhenDone: the index is the action.
  ComboWhenDone.addItems({tr("Nothing"), tr("Close the program"), tr("Suspend"), tr("Power off")});
  ComboWhenDone.setToolTip(
      tr("What happens when a batch has converted every file it was given; never after Stop. "
         "Suspend and power off wait 30 seconds for a Cancel first."));
  WhenDoneLayout.setSpacing(6);
  WhenDoneLayout.addWidget(&LabelWhenDone);
  WhenDoneLayout.addWidget(&ComboWhenDone, 1);
  GroupLayout.addLayout(&WhenDoneLayout);
  FormLayout.addWidget(&OptionsGroup);

  OkButton.setObjectName(QStringLiteral("OkButton"));
  OkButton.setText(tr("Done"));
  OkButton.setDefault(true);
  OkButton.setMinimumWidth(90);
  ButtonLayout.addStretch(1);
  ButtonLayout.addWidget(&OkButton);
  FormLayout.addLayout(&ButtonLayout);

  // Connected after the defaults are set and before LoadSettings. A loaded row count therefore
  // reaches the main window, and a loaded audio rule enables or disables the language box.
  connect(&DropDownRowsBox, &QSpinBox::valueChanged, this, &TOptionsDialog::DropDownRowsBoxChange);
  connect(&OkButton, &QPushButton::clicked, this, &TOptionsDialog::OkButtonClick);
  connect(&ComboAudioTracks, &QComboBox::currentIndexChanged, this, &TOptionsDialog::AudioTracksChange);

  // A name set here is non-empty and not marked as derived, so NameControlsForAccessibility keeps
  // it.
  EditAudioLanguages.setAccessibleName(tr("Audio languages"));
  EditAudioLanguages.setAccessibleDescription(tr("Language codes separated by commas, such as eng,fra"));
  NameControlsForAccessibility(*this);

  ApplySystemFont(*this);
  // Last, so every control and connection it relies on exists.
  LoadSettings(MainWindow, *this);
}

void TOptionsDialog::DropDownRowsBoxChange() {
  // Runs on every value change, including the ones LoadSettings makes.
  MainWindow.SetDropDownCount(TOptionBox::OutputFormat, DropDownRowsBox.value());
}

// close() hides the dialog. Its controls keep their values for the main window's later reads.
void TOptionsDialog::OkButtonClick() { close(); }

// Index 0 ("Auto") or no selection (-1) gives 0, and index n gives n.
int TOptionsDialog::SimultaneousConversions() const { return std::max(0, ComboSimultaneous.currentIndex()); }

void TOptionsDialog::SetSimultaneousConversions(int count) {
  // A count past this machine's processors (settings from another machine) takes the largest.
  ComboSimultaneous.setCurrentIndex(std::clamp(count, 0, ComboSimultaneous.count() - 1));
}

std::string TOptionsDialog::AudioTracks(TAudioTracks& tracks) const {
  // No selection (-1) is read as rule 0.
  const auto rule = static_cast<TAudioTracks::TRule>(std::max(0, ComboAudioTracks.currentIndex()));
  if (rule != TAudioTracks::OfLanguages) {
    tracks = {rule, {}};
    return "";
  }
  std::vector<std::string> languages;
  // The box is read only for "These languages:". The reason is translated and prefixed with "Audio
  // tracks: ".
  if (std::string problem = ReadLanguageList(EditAudioLanguages.text().toStdString(), languages); !problem.empty())
    return tr("Audio tracks: %1").arg(ShownReason(problem)).toStdString();
  tracks = {rule, std::move(languages)};
  return "";
}

void TOptionsDialog::SetAudioTracks(TAudioTracks::TRule rule, const QString& languages) {
  // Clamped like the other setters, so an out-of-range rule picks the nearest item.
  ComboAudioTracks.setCurrentIndex(std::clamp(static_cast<int>(rule), 0, ComboAudioTracks.count() - 1));
  // The text is kept whatever the rule, so switching to "These languages:" later finds it.
  EditAudioLanguages.setText(languages);
}

double TOptionsDialog::LoudnessTargetLufs() const { return ComboLoudness.currentData().toDouble(); }

void TOptionsDialog::SetLoudnessTarget(double lufs) {
  // findData compares exact values, so only a LUFS equal to one of LoudnessTargets selects it.
  const int index = ComboLoudness.findData(lufs);
  ComboLoudness.setCurrentIndex(index >= 0 ? index : 0);
}

TWhenDone TOptionsDialog::WhenDone() const {
  // No selection (-1) is read as Nothing.
  return static_cast<TWhenDone>(std::clamp(ComboWhenDone.currentIndex(), 0, ComboWhenDone.count() - 1));
}

void TOptionsDialog::SetWhenDone(TWhenDone action) { ComboWhenDone.setCurrentIndex(static_cast<int>(action)); }

void TOptionsDialog::AudioTracksChange() {
  // The box is enabled only while the combo shows "These languages:", the OfLanguages index.
  EditAudioLanguages.setEnabled(ComboAudioTracks.currentIndex() == TAudioTracks::OfLanguages);
}

}  // namespace mf
