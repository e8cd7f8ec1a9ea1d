// TOptionsDialog, the "Additional Options" window: whether converting replaces a file of the same
// name, how many rows the output-format list shows, how many files convert at once, which
// sound tracks an output keeps, whether streams that already fit are copied, the loudness each
// file is evened out to or tagged with, and what happens when a batch is done. Creating it
// loads the saved settings.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

#include "profiles/ConversionRequest.h"

namespace mf {

class TMainWindow;

// What the window does when a batch ends on its own (never after Stop): the items of "When
// done", in this order.
enum class TWhenDone { Nothing, CloseProgram, Suspend, PowerOff };

// The range and start value of the drop-down row count.
inline constexpr int MinDropDownItems = 26;
inline constexpr int MaxDropDownItems = 47;
inline constexpr int InitialDropDownItems = 27;

class TOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  // Built over the main window, which must be complete: the settings are loaded into both.
  explicit TOptionsDialog(TMainWindow& mainWindow);

  void DropDownRowsBoxChange();
  void OkButtonClick();
  // "Simultaneous conversions": 0 for "Auto", else how many rows convert at once.
  int SimultaneousConversions() const;
  void SetSimultaneousConversions(int count);
  // "Audio tracks": the choice (its items in the order of TAudioTracks::TRule) and, for "These
  // languages:", the languages of the box. The reason in words when the box's languages cannot
  // be read; tracks is then unchanged.
  std::string AudioTracks(TAudioTracks& tracks) const;
  void SetAudioTracks(TAudioTracks::TRule rule, const QString& languages);
  void AudioTracksChange();
  // "Loudness": the target in LUFS, 0 for "Unchanged"; setting one the box does not offer
  // chooses "Unchanged".
  double LoudnessTargetLufs() const;
  void SetLoudnessTarget(double lufs);
  TWhenDone WhenDone() const;
  void SetWhenDone(TWhenDone action);

  // Members follow their containers; see MainWindow.h.
  QVBoxLayout FormLayout;
  QGroupBox OptionsGroup;
  QVBoxLayout GroupLayout;
  QCheckBox CheckBoxOverWrite;
  QHBoxLayout SpinLayout;
  QSpinBox DropDownRowsBox;
  QLabel DropDownRowsLabel;
  QHBoxLayout SimultaneousLayout;
  QComboBox ComboSimultaneous;  // "Auto", then 1 up to the number of processors
  QLabel LabelSimultaneous;
  QHBoxLayout AudioTracksLayout;
  QLabel LabelAudioTracks;
  QComboBox ComboAudioTracks;
  QRegularExpressionValidator AudioLanguagesValidator;  // before the box that uses it
  QLineEdit EditAudioLanguages;                         // "eng,fra"; used only with "These languages:"
  QCheckBox CheckBoxCopyStreams;                        // TConversionRequest::CopyWhenFits
  QHBoxLayout LoudnessLayout;
  QLabel LabelLoudness;
  QComboBox ComboLoudness;       // the items of LoudnessTargets, each holding its LUFS
  QCheckBox CheckBoxReplayGain;  // TConversionRequest::ReplayGainTags
  QHBoxLayout WhenDoneLayout;
  QLabel LabelWhenDone;
  QComboBox ComboWhenDone;  // TWhenDone, by index
  QHBoxLayout ButtonLayout;
  QPushButton OkButton;

 private:
  TMainWindow& MainWindow;
};

}  // namespace mf
