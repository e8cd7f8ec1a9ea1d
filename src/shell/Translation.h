// The window in the user's language: the translators loaded at start, and the captions of the
// profiles as the window shows them. A box shows a caption translated but keeps its source
// caption in the item (SourceTextRole): requests and stored settings are made from the source,
// so a translated window converts exactly as the English one and its settings keep their keys.
#pragma once
#include <QComboBox>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <string_view>

namespace mf {

// Where a box item keeps its untranslated caption; the output-format list keeps its catalogue
// row in Qt::UserRole.
inline constexpr int SourceTextRole = Qt::UserRole + 1;

// The folder of the program's .qm files: "translations" beside the executable (the build
// tree), else ../share/marrowfin/translations (installed).
QString TranslationFolder(const QString& executableFolder);

// The program's translator and Qt's own (the standard buttons), installed for the locale's UI
// languages (the first that has a file wins) while this lives. English needs none.
class TTranslators {
 public:
  explicit TTranslators(const QString& executableFolder, const QLocale& locale = QLocale::system());
  ~TTranslators();
  TTranslators(const TTranslators&) = delete;
  TTranslators& operator=(const TTranslators&) = delete;
  // The language loaded ("de"), empty while the window stays English.
  QString Language;

 private:
  QTranslator Program;
  QTranslator QtOwn;
};

// A caption of the profiles (an output format, a list heading, a box item) in the user's
// language: the words translated, names, codecs and numbers as they are.
QString ShownCaption(std::string_view caption);

// A reason the profiles, the component or the engine give (a refusal, a warning, why a file
// cannot be read) in the user's language: each of its parts ("; " between them) that is one
// of their known sentences is translated with its names, times and numbers as they are; a
// part in the libraries' own words stays as it is.
QString ShownReason(const QString& reason);
inline QString ShownReason(const std::string& reason) { return ShownReason(QString::fromStdString(reason)); }

// What a file holds (profiles/TrackSummary.h) in the user's language: the words translated,
// codecs, languages and counts as they are.
QString ShownTrackSummary(const std::string& summary);

// A box item showing the caption translated and keeping the source caption.
void AddCaptionItem(QComboBox& box, const QString& source, const QVariant& data = {}, int role = Qt::UserRole);
// The source caption of a box item; the shown text for an item added without one.
QString SourceCaption(const QComboBox& box, int index);
QString CurrentSourceCaption(const QComboBox& box);
// The item whose source caption is exactly caption, or -1.
int FindSourceCaption(const QComboBox& box, const QString& caption);

}  // namespace mf
