// TPartEditor, the "Start and End" window of one row: the part of the file a conversion takes,
// typed as times, with the file's duration beside them and a small picture of the frame at the
// start and at the end, so people see where they cut. A part the file cannot give is named in
// the window and cannot be taken.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "component/SourceFacts.h"
#include "profiles/FilePart.h"

namespace mf {

// The size the pictures are fitted into.
inline constexpr int PartPictureWidth = 192, PartPictureHeight = 108;

class TPartEditor final : public QDialog {
 public:
  TPartEditor(QWidget* parent, const TSourceFacts& facts, const TFilePart& part);
  ~TPartEditor() override;

  // The part the boxes say; empty while they say none the file can give.
  std::optional<TFilePart> Part() const;

  QVBoxLayout FormLayout;
  QLabel DurationLabel;
  QGridLayout TimesLayout;
  QLabel StartLabel, EndLabel;
  QLineEdit StartEdit, EndEdit;  // empty: the file's start, its end
  QLabel StartPicture, EndPicture;
  QCheckBox ExactBox;
  QLabel ProblemLabel;
  QDialogButtonBox Buttons;
  QPushButton* WholeFileButton = nullptr;

 private:
  void TimesChanged();
  void ShowPictures();
  // Reads the picture on a pool thread; the result is posted back and shown only while this
  // window exists and still wants that time.
  void RequestPicture(QLabel& label, int64_t timeUs);

  TSourceFacts Facts;
  QTimer PictureDelay;  // a picture per pause in typing, not per key
  // The posted results hold a weak pointer to this: the window may be closed before they come.
  std::shared_ptr<TPartEditor*> Self;
};

// The part as the row's tooltip says it: "Part: 1:00 to 2:30", "Part: 1:00 to the end, cut
// exactly"; empty for the whole file.
QString PartDescription(const TFilePart& part);

}  // namespace mf
