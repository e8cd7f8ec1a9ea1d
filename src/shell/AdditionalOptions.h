// TOptionsDialog, the "Additional Options" window: whether converting replaces a file of the same
// name, and how many rows the output-format list shows. Creating it loads the saved settings.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mf {

class TMainWindow;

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
  QHBoxLayout ButtonLayout;
  QPushButton OkButton;

 private:
  TMainWindow& MainWindow;
};

}  // namespace mf
