/*
 * The "Start and End" dialog of one row, and the tooltip text that describes a part. The
 * constructor builds the form, fills the boxes from the given part, then runs TimesChanged and
 * ShowPictures once, so the window opens already checked and with its pictures. Each edit to a
 * time box re-checks the times at once through BoxTime and PartRangeError, which shows the reason
 * and disables OK, and restarts a single-shot timer whose timeout asks for both frame pictures.
 * Pictures are read on the global thread pool and posted back to the application object, where the
 * weak pointer from Self and the label's "wantedUs" property decide whether an answer is still
 * shown.
 */
#include "shell/PartEditor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QThreadPool>

#include <string>

#include "binding/ClockText.h"
#include "component/FramePicture.h"
#include "profiles/PartTimes.h"
#include "shell/AccessibleNames.h"
#include "shell/Translation.h"

namespace mf {

namespace {

// The time a box says; empty text is emptyUs. False with the reason when it says none.
bool BoxTime(const QLineEdit& box, int64_t emptyUs, int64_t& us, std::string& error) {
  // Trimmed, so a box holding only spaces counts as empty and gets the default.
  const std::string text = box.text().trimmed().toStdString();
  if (text.empty()) {
    us = emptyUs;
    return true;
  }
  return ParsePartTime(text, us, error);
}

QString TimeText(int64_t us) { return QString::fromStdString(PartTimeText(us)); }

}  // namespace

QString PartDescription(const TFilePart& part) {
  // A whole file with Exact set still gets a description, since cutting exactly must show in the
  // tooltip.
  if (part.Whole() && !part.Exact) return {};
  const QString start = TimeText(part.StartUs);
  // A negative EndUs stands for the file's end.
  if (part.EndUs < 0)
    return part.Exact ? QCoreApplication::translate("mf::TPartEditor", "Part: %1 to the end, cut exactly").arg(start)
                      : QCoreApplication::translate("mf::TPartEditor", "Part: %1 to the end").arg(start);
  const QString end = TimeText(part.EndUs);
  return part.Exact ? QCoreApplication::translate("mf::TPartEditor", "Part: %1 to %2, cut exactly").arg(start, end)
                    : QCoreApplication::translate("mf::TPartEditor", "Part: %1 to %2").arg(start, end);
}

TPartEditor::TPartEditor(QWidget* parent, const TSourceFacts& facts, const TFilePart& part)
    : QDialog(parent), Facts(facts), Self(std::make_shared<TPartEditor*>(this)) {
  setWindowTitle(QCoreApplication::translate("mf::TPartEditor", "Start and End"));
  setLayout(&FormLayout);
  // DurationUs is in microseconds and ClockTenthsText takes milliseconds, so 90500000 becomes
  // 90500. A negative duration reads as unknown.
  DurationLabel.setText(QCoreApplication::translate("mf::TPartEditor", "Duration: %1")
                            .arg(facts.DurationUs >= 0
                                     ? QString::fromStdString(ClockTenthsText(facts.DurationUs / 1000))
                                     : QCoreApplication::translate("mf::TPartEditor", "unknown")));
  FormLayout.addWidget(&DurationLabel);

  StartLabel.setText(QCoreApplication::translate("mf::TPartEditor", "&Start:"));
  EndLabel.setText(QCoreApplication::translate("mf::TPartEditor", "&End:"));
  StartLabel.setBuddy(&StartEdit);
  EndLabel.setBuddy(&EndEdit);
  StartEdit.setPlaceholderText(QStringLiteral("0:00"));
  EndEdit.setPlaceholderText(QCoreApplication::translate("mf::TPartEditor", "the end"));
  const QString timeHint =
      QCoreApplication::translate("mf::TPartEditor", "Seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)");
  StartEdit.setToolTip(timeHint);
  EndEdit.setToolTip(timeHint);
  // A start of 0 and an open end leave the boxes empty, so the placeholders show the defaults that
  // BoxTime fills in.
  if (part.StartUs > 0) StartEdit.setText(TimeText(part.StartUs));
  if (part.EndUs >= 0) EndEdit.setText(TimeText(part.EndUs));
  for (QLabel* picture : {&StartPicture, &EndPicture}) {
    picture->setFixedSize(PartPictureWidth, PartPictureHeight);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
  }
  TimesLayout.addWidget(&StartLabel, 0, 0);
  TimesLayout.addWidget(&StartEdit, 0, 1);
  TimesLayout.addWidget(&EndLabel, 0, 2);
  TimesLayout.addWidget(&EndEdit, 0, 3);
  // Each picture spans the two columns of its label and box in the row below them.
  TimesLayout.addWidget(&StartPicture, 1, 0, 1, 2, Qt::AlignCenter);
  TimesLayout.addWidget(&EndPicture, 1, 2, 1, 2, Qt::AlignCenter);
  FormLayout.addLayout(&TimesLayout);

  ExactBox.setText(
      QCoreApplication::translate("mf::TPartEditor", "Cut e&xactly (pictures that could be copied are encoded)"));
  ExactBox.setChecked(part.Exact);
  FormLayout.addWidget(&ExactBox);
  ProblemLabel.setWordWrap(true);
  ProblemLabel.setStyleSheet(QStringLiteral("color: #b00020"));
  FormLayout.addWidget(&ProblemLabel);

  Buttons.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  WholeFileButton =
      Buttons.addButton(QCoreApplication::translate("mf::TPartEditor", "&Whole File"), QDialogButtonBox::ResetRole);
  FormLayout.addWidget(&Buttons);
  connect(&Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(&Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Clearing the boxes fires textChanged, so TimesChanged re-checks the times and re-enables OK
  // without a call here.
  connect(WholeFileButton, &QPushButton::clicked, this, [this] {
    StartEdit.clear();
    EndEdit.clear();
    ExactBox.setChecked(false);
  });
  connect(&StartEdit, &QLineEdit::textChanged, this, &TPartEditor::TimesChanged);
  connect(&EndEdit, &QLineEdit::textChanged, this, &TPartEditor::TimesChanged);
  PictureDelay.setSingleShot(true);
  PictureDelay.setInterval(300);
  connect(&PictureDelay, &QTimer::timeout, this, &TPartEditor::ShowPictures);
  StartPicture.setAccessibleName(QCoreApplication::translate("mf::TPartEditor", "Picture at the start"));
  EndPicture.setAccessibleName(QCoreApplication::translate("mf::TPartEditor", "Picture at the end"));
  NameControlsForAccessibility(*this);
  // The boxes were filled before their signals were connected, so this first check runs by hand; a
  // part given in that is out of range disables OK from the start.
  TimesChanged();
  // Called directly rather than through the timer, so the pictures are asked for without the 300
  // ms wait.
  ShowPictures();
}

// Resetting Self expires the weak_ptr of every queued result before the labels they point to are
// destroyed with the window.
TPartEditor::~TPartEditor() { Self.reset(); }

std::optional<TFilePart> TPartEditor::Part() const {
  TFilePart part;
  std::string error;
  // An empty start means 0 and an empty end means -1, the file's end. Any parse or range error
  // gives nullopt; the reason is dropped here because TimesChanged shows it.
  if (!BoxTime(StartEdit, 0, part.StartUs, error) || !BoxTime(EndEdit, -1, part.EndUs, error)) return std::nullopt;
  if (!PartRangeError(part, Facts.DurationUs).empty()) return std::nullopt;
  part.Exact = ExactBox.isChecked();
  return part;
}

void TPartEditor::TimesChanged() {
  TFilePart part;
  std::string error;
  // The range is checked only when both boxes parse; otherwise error already holds the parse
  // reason.
  if (BoxTime(StartEdit, 0, part.StartUs, error) && BoxTime(EndEdit, -1, part.EndUs, error))
    error = PartRangeError(part, Facts.DurationUs);
  ProblemLabel.setText(ShownReason(error));
  ProblemLabel.setVisible(!error.empty());
  Buttons.button(QDialogButtonBox::Ok)->setEnabled(error.empty());
  // Restarted on each change, so the pictures are read only once the typing has paused for 300 ms.
  PictureDelay.start();
}

void TPartEditor::ShowPictures() {
  const std::optional<TFilePart> part = Part();
  // Times the file cannot give leave the previous pictures in place.
  if (!part) return;
  // A file without a video stream hides both pictures.
  const bool pictures = Facts.FirstVideo() != nullptr;
  StartPicture.setVisible(pictures);
  EndPicture.setVisible(pictures);
  if (!pictures) return;
  RequestPicture(StartPicture, part->StartUs);
  // The end's picture is the last one shown before the end.
  const int64_t endUs = part->EndUs >= 0 ? part->EndUs : Facts.DurationUs;
  // Stepping back 40000 us from an end at 10 s asks for 9.96 s, but never earlier than the start.
  // When both the end and the duration are unknown, the start's time is used.
  RequestPicture(EndPicture, endUs >= 0 ? std::max<int64_t>(endUs - 40000, part->StartUs) : part->StartUs);
}

void TPartEditor::RequestPicture(QLabel& label, int64_t timeUs) {
  // Each label shows the time it last asked for: an older answer that comes late is dropped.
  label.setProperty("wantedUs", QVariant::fromValue<qlonglong>(timeUs));
  const std::weak_ptr<TPartEditor*> owner = Self;
  QLabel* target = &label;
  // The task captures only copies and the weak owner; the raw label pointer is used only after the
  // owner check, on the window's thread.
  QThreadPool::globalInstance()->start([owner, target, timeUs, file = Facts.FileName] {
    TFramePicture picture;
    std::string error;
    const bool read = ReadFramePicture(file, timeUs, PartPictureWidth, PartPictureHeight, picture, error);
    QImage image;
    if (read)
      image =
          QImage(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3, QImage::Format_RGB888).copy();
    QMetaObject::invokeMethod(
        qApp,
        [owner, target, timeUs, image, error] {
          // An answer whose time no longer matches the label's stamp was overtaken by a later
          // request and is dropped.
          if (owner.expired() || target->property("wantedUs").toLongLong() != timeUs) return;
          if (image.isNull()) {
            target->setPixmap({});
            // On failure the reader's error text takes the picture's place.
            target->setText(QString::fromStdString(error));
          } else {
            target->setText({});
            target->setPixmap(QPixmap::fromImage(image));
          }
          target->setToolTip(TimeText(timeUs));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace mf
