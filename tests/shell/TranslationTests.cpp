// The window in German, French and Spanish: every text a user reads is translated, the
// translations are complete and keep their placeholders, a translated window converts as the
// English one does, and every control has a name for screen readers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <map>
#include <set>

#include "BuildInfo.h"
#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "component/ProbeFailureWords.h"
#include "profiles/Catalogue.h"
#include "profiles/FileSizeTarget.h"
#include "profiles/PartTimes.h"
#include "profiles/TrackChoiceText.h"
#include "profiles/TrackSummary.h"
#include "shell/AccessibleNames.h"
#include "shell/DialogPrompt.h"
#include "shell/Translation.h"

namespace mf::test {
namespace {

const char* const Languages[] = {"de", "fr", "es"};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A text as it is compared: without its mnemonic, trailing colon and blanks, as a label, its
// buddy's accessible name and the caption in the translation file differ only so.
QString Comparable(const QString& text) { return AccessibleCaption(text); }

// A translation file's messages: source and translation, and whether it is finished.
struct TTranslationEntry {
  QString Context;
  QString Source;
  QString Translation;
  bool Finished = true;
};

std::vector<TTranslationEntry> ReadTranslationFile(const QString& path) {
  std::vector<TTranslationEntry> entries;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return entries;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      entries.emplace_back();
      entries.back().Context = context;
    } else if (xml.name() == QLatin1String("source") && !entries.empty()) {
      entries.back().Source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (xml.name() == QLatin1String("translation") && !entries.empty()) {
      entries.back().Finished = xml.attributes().value(QLatin1String("type")).isEmpty();
      entries.back().Translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return entries;
}

QString TranslationFile(const char* language) {
  return QStringLiteral(MF_TRANSLATION_SOURCES "/marrowfin_%1.ts").arg(QLatin1String(language));
}

// The placeholders a text fills in: %1, %2, ... each once or more.
std::set<QString> Placeholders(const QString& text) {
  std::set<QString> found;
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) found.insert(match.captured());
  return found;
}

// Where a text was seen, and the text.
struct TShownText {
  QString Where;
  QString Text;
};

class TTextCollector {
 public:
  std::vector<TShownText> Texts;

  void Add(const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) Texts.push_back({where, text});
  }

  void Actions(const QString& where, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      Add(where + QStringLiteral(" action ") + action->objectName(), action->text());
      Add(where + QStringLiteral(" action tooltip ") + action->objectName(), action->toolTip());
      if (action->menu()) Menu(*action->menu());
    }
  }

  void Menu(const QMenu& menu) {
    Add(QStringLiteral("menu ") + menu.objectName(), menu.title());
    Actions(QStringLiteral("menu ") + menu.objectName(), menu.actions());
  }

  // Every text a window shows or tells: titles, captions, items, headers, hints, placeholders,
  // accessible names and descriptions.
  void Window(QWidget& window) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
      const QString where = widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
      if (widget->isWindow()) Add(where + QStringLiteral(" title"), widget->windowTitle());
      Add(where + QStringLiteral(" tooltip"), widget->toolTip());
      Add(where + QStringLiteral(" accessible name"), widget->accessibleName());
      Add(where + QStringLiteral(" accessible description"), widget->accessibleDescription());
      if (const auto* label = qobject_cast<QLabel*>(widget)) Add(where, label->text());
      if (const auto* button = qobject_cast<QAbstractButton*>(widget)) Add(where, button->text());
      if (const auto* group = qobject_cast<QGroupBox*>(widget)) Add(where, group->title());
      if (const auto* edit = qobject_cast<QLineEdit*>(widget))
        Add(where + QStringLiteral(" placeholder"), edit->placeholderText());
      if (const auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        Add(where + QStringLiteral(" placeholder"), edit->placeholderText());
      if (const auto* combo = qobject_cast<QComboBox*>(widget))
        for (int item = 0; item < combo->count(); ++item) Add(where + QStringLiteral(" item"), combo->itemText(item));
      if (const auto* header = qobject_cast<QHeaderView*>(widget))
        for (int section = 0; section < header->count(); ++section)
          Add(where + QStringLiteral(" section"),
              header->model()->headerData(section, header->orientation()).toString());
      if (!qobject_cast<QMenu*>(widget)) Actions(where, widget->actions());
    }
  }
};

// Texts that are the same in every language, and need no translation:
// - numbers, with their units and the standard names of picture sizes: "512 Kbps", "44100 Hz",
//   "29.97 fps", "320 x 240 (VGA)", "100%", "0:00:01", "12.4 MB";
// - the codec boxes' items, which name codecs ("H264", "AAC", "pcm_s16le");
// - the program's and its maker's names, "Marrowfin" with its version;
// - the placeholder of the languages box, "eng,fra": the codes the box takes;
// - file names and folders of the test's own files.
bool SameInEveryLanguage(const TShownText& shown, const QStringList& testFiles) {
  if (shown.Where.contains(QLatin1String("ComboVideoCodec")) || shown.Where.contains(QLatin1String("ComboAudioCodec")))
    return true;
  QString text = shown.Text;
  static const QRegularExpression units(
      QStringLiteral("\\b(Kbps|bps|Hz|fps|kB|MB|GB|TB|SQCIF|QVGA|QCIF|4CIF|CIF|VGA|HH:mm:ss)\\b"));
  text.remove(units);
  static const QRegularExpression numbers(QStringLiteral("^[\\s\\d.,:;x~%()/*+-]*$"));
  if (numbers.match(text).hasMatch()) return true;
  static const QStringList names = {QStringLiteral("Marrowfin"), QStringLiteral("Marrowfin " MF_VERSION),
                                    QStringLiteral("eng,fra")};
  if (names.contains(shown.Text)) return true;
  for (const QString& file : testFiles)
    if (shown.Text.contains(file)) return true;
  return false;
}

class TTranslationTest : public TShellTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    ASSERT_TRUE(Out.isValid() && In.isValid());
  }

  // Runs the windows through their states and collects what they show: rows converted, one
  // unreadable, one stopped and one failed; the details pane open; the menus, the "Additional
  // Options" window, the "Start and End" window of a row, the About box; the messages of a
  // batch's end and of the checks before one.
  TTextCollector ShowEveryWindow() {
    NewSettingsFolder();
    Prompt.Messages.clear();
    TTextCollector collector;
    Start();
    TMainWindow& form = Form();
    form.EditOutputFolder.setText(Out.path());
    ChooseFormatRow(form, 0);
    collector.Window(form);  // the empty list, before any row

    Prompt.FilesToOpen = Inputs;
    form.ButtonAddFile.click();
    Prompt.FilesToOpen.clear();
    form.ButtonConvert.click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Converting && !form.BatchActive(); }, 180000));
    // What a stop and a failure report for rows of that batch.
    TFileEnd stopped;
    stopped.Outcome = TFileOutcome::Stopped;
    stopped.StoppedAtMs = 400;
    form.BatchFileEnded(0, stopped);
    TFileEnd failed;
    failed.Outcome = TFileOutcome::Failed;
    failed.Message = "Invalid data found when processing input";
    form.BatchFileEnded(1, failed);
    form.ButtonShowDetails.setChecked(true);
    // Each state a row can be in.
    const char* const states[] = {StoppedCellText, FailedCellText, DoneCellWord, UnreadableCellText};
    EXPECT_EQ(form.FileList.RowCount(), 4);
    for (int row = 0; row < std::min(form.FileList.RowCount(), 4); ++row)
      EXPECT_TRUE(form.FileList.SubItem(row, SubItemProgress).startsWith(ListText(states[row])))
          << row << ": " << form.FileList.SubItem(row, SubItemProgress).toStdString();
    collector.Window(form);
    for (int row = 0; row < form.FileList.RowCount(); ++row)
      for (int cell : {SubItemDuration, SubItemProgress})
        collector.Add(QStringLiteral("cell %1 of row %2").arg(cell).arg(row), form.FileList.SubItem(row, cell));
    for (int panel = 0; panel < 3; ++panel)
      collector.Add(QStringLiteral("status panel %1").arg(panel), form.StatusPanelText(panel));
    collector.Actions(QStringLiteral("main menu"), form.MainMenu.actions());
    collector.Menu(form.FileListMenu);

    // The checks before a batch.
    form.UncheckAllActionClick();
    form.ButtonConvert.click();
    form.EditOutputFolder.clear();
    form.OpenOutputFolderActionClick();
    for (const TScriptedPrompt::TMessage& message : Prompt.Messages) {
      collector.Add(QStringLiteral("message title"),
                    message.Title == QLatin1String("Information")
                        ? QCoreApplication::translate("mf::TDialogPrompt", "Information")
                        : message.Title);
      for (const QString& line : message.Text.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
        collector.Add(QStringLiteral("message"), line);
    }

    Options().show();
    Options().ComboAudioTracks.setCurrentIndex(TAudioTracks::OfLanguages);
    collector.Window(Options());
    Options().hide();
    collector.Window(Windows->About());

    form.FileList.selectRow(0);
    form.EditPartActionClick();
    EXPECT_TRUE(form.PartEditorWindow);
    if (form.PartEditorWindow) {
      form.PartEditorWindow->EndEdit.setText(QStringLiteral("0:00.5"));
      collector.Window(*form.PartEditorWindow);
      form.PartEditorWindow->accept();
      collector.Add(QStringLiteral("row tooltip"), PartDescription(form.FileList.RowPart(0)));
    }
    Windows.reset();
    return collector;
  }

  QStringList TestFiles() const {
    QStringList names = {In.path(), Out.path()};
    for (const QString& input : Inputs) names << QFileInfo(input).fileName() << QFileInfo(input).completeBaseName();
    return names;
  }

  QTemporaryDir In, Out;
  QStringList Inputs;
};

TEST_P(TTranslationTest, EveryTextTheWindowsShowIsTranslated) {
  const std::string clip = mftest::MakeMedia("translated.mp4",
                                             "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i "
                                             "sine=duration=1 -c:v mpeg4 -c:a aac");
  for (const char* name : {"one.mp4", "two.mp4", "three.mp4"}) {
    Inputs << In.filePath(QLatin1String(name));
    ASSERT_TRUE(QFile::copy(Q(clip), Inputs.back()));
  }
  QFile broken(In.filePath(QStringLiteral("broken.mp4")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a video") > 0);
  broken.close();
  Inputs << broken.fileName();

  const TTextCollector english = ShowEveryWindow();
  QSet<QString> englishTexts;
  for (const TShownText& shown : english.Texts) englishTexts << Comparable(shown.Text);

  // A translation the same as its source ("Audio", "Mono", names in the format list) is a
  // translator's choice, not a missing one.
  QSet<QString> translations;
  for (const TTranslationEntry& entry : ReadTranslationFile(TranslationFile(GetParam())))
    translations << Comparable(entry.Translation);

  const TTranslators translators(QStringLiteral(MF_BIN_DIR), QLocale(QString::fromLatin1(GetParam())));
  ASSERT_EQ(translators.Language, QString::fromLatin1(GetParam()));
  const TTextCollector translated = ShowEveryWindow();
  ASSERT_GT(translated.Texts.size(), 200u);
  const QStringList files = TestFiles();
  for (const TShownText& shown : translated.Texts) {
    const QString text = Comparable(shown.Text);
    if (!englishTexts.contains(text) || translations.contains(text) || SameInEveryLanguage(shown, files)) continue;
    ADD_FAILURE() << shown.Where.toStdString() << " shows \"" << shown.Text.toStdString() << "\" untranslated";
  }
}

TEST_P(TTranslationTest, TheTranslationIsCompleteAndKeepsEveryPlaceholder) {
  const std::vector<TTranslationEntry> entries = ReadTranslationFile(TranslationFile(GetParam()));
  ASSERT_GT(entries.size(), 200u);
  for (const TTranslationEntry& entry : entries) {
    SCOPED_TRACE(entry.Context.toStdString() + ": " + entry.Source.toStdString());
    EXPECT_TRUE(entry.Finished);
    EXPECT_FALSE(entry.Translation.trimmed().isEmpty());
    EXPECT_EQ(Placeholders(entry.Translation), Placeholders(entry.Source));
    // A caption's mnemonic stays a mnemonic: one "&" before a letter, or none when the source has none.
    static const QRegularExpression mnemonic(QStringLiteral("&(?![&\\s])"));
    EXPECT_EQ(entry.Translation.count(mnemonic), entry.Source.count(mnemonic));
  }
}

TEST_P(TTranslationTest, ATranslatedWindowConvertsAndStoresAsTheEnglishOne) {
  const TTranslators translators(QStringLiteral(MF_BIN_DIR), QLocale(QString::fromLatin1(GetParam())));
  ASSERT_FALSE(translators.Language.isEmpty());
  TMainWindow& form = Start().Main();
  // The modern MP4 profile: its quality steps and size limits are words.
  const int row = OutputFormatRowOfProfile(ProfileIds::H264Everywhere);
  ChooseFormatRow(form, row);
  const int quality = FindSourceCaption(form.ComboVideoBitrate, QStringLiteral("Quality: Small file"));
  const int size = FindSourceCaption(form.ComboVideoSize, QStringLiteral("720p at most"));
  ASSERT_GE(quality, 0);
  ASSERT_GE(size, 0);
  form.ComboVideoBitrate.setCurrentIndex(quality);
  form.ComboVideoSize.setCurrentIndex(size);
  // Shown translated, read as the source caption.
  EXPECT_NE(form.ComboVideoBitrate.currentText(), QStringLiteral("Quality: Small file"));
  EXPECT_EQ(form.BoxText(TOptionBox::VideoBitrate), "Quality: Small file");
  EXPECT_EQ(form.BoxText(TOptionBox::VideoSize), "720p at most");
  EXPECT_EQ(form.BoxText(TOptionBox::OutputFormat), OutputFormatRowCaption(row));
  std::string refused;
  const TConversionRequest request = form.BatchRequest(refused);
  EXPECT_EQ(refused, "");
  EXPECT_EQ(request.ProfileId, ProfileIds::H264Everywhere);

  // Another profile and back: the choices come back from the store by their source captions.
  ChooseFormatRow(form, 0);
  ChooseFormatRow(form, row);
  EXPECT_EQ(form.BoxText(TOptionBox::VideoBitrate), "Quality: Small file");
  EXPECT_EQ(form.BoxText(TOptionBox::VideoSize), "720p at most");
  form.ComboLetterBox.setCurrentIndex(1);
  ASSERT_TRUE(form.close());
  QSettings stored(SettingsFile(), QSettings::IniFormat);
  const QString group = QStringLiteral("Profiles/%1/").arg(ProfileIds::H264Everywhere);
  EXPECT_EQ(stored.value(group + QStringLiteral("Video Bitrate")).toString(), QStringLiteral("Quality: Small file"));
  EXPECT_EQ(stored.value(group + QStringLiteral("Video Size")).toString(), QStringLiteral("720p at most"));
  EXPECT_EQ(stored.value(group + QStringLiteral("Video Zoom")).toString(), QStringLiteral("LetterBox"));
}

// The reasons the profiles and the component give, made by their own code: each sentence they
// know is shown translated, with its times, names and numbers as they are, and a part in the
// libraries' words stays as it was. English shows them unchanged.
TEST_P(TTranslationTest, TheLowerLayersReasonsAreTranslatedWithTheirNamesAndNumbers) {
  std::string badTime, negative;
  int64_t us = 0;
  ASSERT_FALSE(ParsePartTime("1:75 %2", us, badTime));
  ASSERT_FALSE(ParsePartTime("-5", us, negative));
  std::vector<std::string> languages;
  std::string sizeTooSmall;
  try {
    VideoBitRateForFileSize(5'000'000, 3'600'000, 128000);  // 5 MB for an hour
  } catch (const EConversionRefused& refused) {
    sizeTooSmall = refused.what();
  }
  ASSERT_FALSE(sizeTooSmall.empty());
  const std::string library = "Invalid data found when processing input";
  const struct {
    const char* Name;
    std::string Reason;
    std::vector<std::string> Kept;  // the parts that stay as they are
  } cases[] = {
      {"a time that is none, with a placeholder in it", badTime, {"1:75 %2"}},
      {"a negative time", negative, {"-5"}},
      {"a part past the end", PartRangeError({.StartUs = 90'000'000}, 60'000'000), {"1:30", "1:00"}},
      {"no language, a sentence with a semicolon", ReadLanguageList(" ", languages), {"eng"}},
      {"an unknown language", ReadLanguageList("eng,xx1", languages), {"xx1"}},
      {"a file size too small", sizeTooSmall, {"5", "Kbps"}},
      {"not a media file", ProbeFailureInWords({"a.mp4", "a.mp4: Unknown format", "", 10}), {}},
      {"a warning of several parts, one in the library's words",
       "the source ends at 0:00:05.0 of 0:00:10.0; " + library + "; 1 chapter cannot go into AVI and was left out",
       {"0:00:05.0", "0:00:10.0", library, "AVI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString english = QString::fromStdString(c.Reason);
    EXPECT_EQ(ShownReason(c.Reason), english);
  }
  const TTranslators translators(QStringLiteral(MF_BIN_DIR), QLocale(QString::fromLatin1(GetParam())));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString shown = ShownReason(c.Reason);
    EXPECT_NE(shown, QString::fromStdString(c.Reason));
    for (const std::string& kept : c.Kept)
      EXPECT_TRUE(shown.contains(QString::fromStdString(kept))) << shown.toStdString();
    // The sentences around the library's words are the user's language.
    if (shown.contains(QString::fromStdString(library)))
      EXPECT_FALSE(shown.contains(QStringLiteral("cannot go into"))) << shown.toStdString();
  }
}

// What a row's tooltip says a file holds, and the kinds of files the add-files dialog offers:
// the words translated, codecs, languages, counts and patterns as they are.
TEST_P(TTranslationTest, TheRowsTracksAndTheDialogsKindsOfFilesAreTranslated) {
  TSourceFacts facts;
  const auto stream = [](TStreamKind kind, const char* codec, const char* language, bool cover = false) {
    TStreamFacts facts;
    facts.Kind = kind;
    facts.Codec = codec;
    facts.Language = language;
    facts.AttachedPicture = cover;
    return facts;
  };
  facts.Streams = {stream(TStreamKind::Video, "h264", ""), stream(TStreamKind::Audio, "aac", "eng"),
                   stream(TStreamKind::Audio, "ac3", "fra"), stream(TStreamKind::Subtitle, "subrip", "eng"),
                   stream(TStreamKind::Video, "mjpeg", "", true)};
  facts.Chapters.resize(2);
  const std::string summary = TrackSummary(facts);
  ASSERT_EQ(summary, "1 video (h264), 2 audio (eng, fra), 1 subtitle (eng), 2 chapters, cover");
  EXPECT_EQ(ShownTrackSummary(summary), QString::fromStdString(summary));
  const QStringList englishKinds = NameFiltersFromDialogFilter(QString::fromUtf8(OpenDialogFilter().data()));

  const TTranslators translators(QStringLiteral(MF_BIN_DIR), QLocale(QString::fromLatin1(GetParam())));
  const QString shown = ShownTrackSummary(summary);
  EXPECT_NE(shown, QString::fromStdString(summary));
  for (const char* kept : {"(h264)", "(eng, fra)", "(eng)", "2 "})
    EXPECT_TRUE(shown.contains(QLatin1String(kept))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1String("chapters"))) << shown.toStdString();

  const QStringList kinds = NameFiltersFromDialogFilter(QString::fromUtf8(OpenDialogFilter().data()));
  ASSERT_EQ(kinds.size(), englishKinds.size());
  for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
    SCOPED_TRACE(englishKinds[kind].toStdString());
    EXPECT_NE(kinds[kind], englishKinds[kind]);
    // The patterns are the same: they choose the files.
    EXPECT_EQ(kinds[kind].mid(kinds[kind].indexOf(QLatin1Char('('))),
              englishKinds[kind].mid(englishKinds[kind].indexOf(QLatin1Char('('))));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TTranslationTest, testing::ValuesIn(Languages),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The program's translations are found beside the executable and, installed, under
// ../share/marrowfin/translations; English, or a language before the others in the user's
// list that has none, leaves the window English.
TEST(TranslationFolderTest, TheTranslationsAreFoundBuiltAndInstalled) {
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  const QString installed = prefix.filePath(QStringLiteral("share/marrowfin/translations"));
  ASSERT_TRUE(QDir().mkpath(installed) && QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MF_BIN_DIR "/translations/marrowfin_fr.qm"),
                          installed + QStringLiteral("/marrowfin_fr.qm")));
  EXPECT_EQ(QDir(TranslationFolder(prefix.filePath(QStringLiteral("bin")))).canonicalPath(),
            QDir(installed).canonicalPath());
  EXPECT_EQ(TranslationFolder(QStringLiteral(MF_BIN_DIR)), QStringLiteral(MF_BIN_DIR "/translations"));

  const struct {
    const char* Locale;
    const char* Language;
  } cases[] = {{"fr_CA", "fr"}, {"en_GB", ""}, {"C", ""}, {"nl_NL", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Locale);
    const TTranslators translators(prefix.filePath(QStringLiteral("bin")), QLocale(QLatin1String(c.Locale)));
    EXPECT_EQ(translators.Language, QLatin1String(c.Language));
    EXPECT_EQ(QCoreApplication::translate("mf::TMainWindow", "Ready"),
              *c.Language ? QStringLiteral("Prêt") : QStringLiteral("Ready"));
  }
  // Qt's own buttons follow the program's language.
  const TTranslators german(QStringLiteral(MF_BIN_DIR), QLocale(QStringLiteral("de_DE")));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

// Every control of every window has a name a screen reader can say, in each language.
bool Interactive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab: return true;
    default: return false;
  }
}

void ExpectNamed(QAccessibleInterface* element, const QString& path, int& checked) {
  if (!element || !element->isValid()) return;
  const QString here = path + QStringLiteral("/") + QString::number(element->role(), 16);
  if (Interactive(element->role())) {
    ++checked;
    const QObject* object = element->object();
    EXPECT_FALSE(element->text(QAccessible::Name).trimmed().isEmpty())
        << "no name: " << here.toStdString() << " "
        << (object ? object->metaObject()->className() + std::string(" ") + object->objectName().toStdString()
                   : std::string());
  }
  // A table's cells are the files' names, and a combo box's list is its items: the control's
  // name is theirs.
  if (element->role() == QAccessible::Table || element->role() == QAccessible::ComboBox) return;
  for (int child = 0; child < element->childCount(); ++child) ExpectNamed(element->child(child), here, checked);
}

class TAccessibleNameTest : public TShellTest, public testing::WithParamInterface<const char*> {};

TEST_P(TAccessibleNameTest, EveryControlHasAName) {
  const TTranslators translators(QStringLiteral(MF_BIN_DIR), QLocale(QString::fromLatin1(GetParam())));
  TMainWindow& form = Start().Main();
  Options().show();
  TSourceFacts facts;
  facts.FileName = "clip.mp4";
  facts.DurationUs = 10'000'000;
  TPartEditor partEditor(&form, facts, TFilePart{});
  partEditor.show();
  Windows->About().show();
  int checked = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{&form, &Options(), &partEditor, &Windows->About()}) {
    SCOPED_TRACE(window->metaObject()->className());
    ExpectNamed(QAccessible::queryAccessibleInterface(window), window->objectName(), checked);
  }
  for (QMenu* menu : {&form.FileMenu, &form.OptionsMenu, &form.HelpMenu, &form.FileListMenu}) {
    SCOPED_TRACE(menu->objectName().toStdString());
    ExpectNamed(QAccessible::queryAccessibleInterface(menu), menu->objectName(), checked);
  }
  // The windows' buttons, boxes and fields, and the menus' items.
  EXPECT_GT(checked, 60);
  // The controls a caption does not name are named by hand, in the window's language.
  EXPECT_EQ(form.ButtonBrowseForFolder.accessibleName(),
            QCoreApplication::translate("mf::TMainWindow", "Browse For Folder"));
  EXPECT_EQ(form.ButtonOpenOutputFolder.accessibleName(),
            QCoreApplication::translate("mf::TMainWindow", "Open Output Folder"));
  // A control named after its label follows the label.
  ChooseFormatRow(form, OutputFormatRowOfProfile(ProfileIds::Mp4FitFileSize));
  EXPECT_EQ(form.ComboVideoBitrate.accessibleName(), AccessibleCaption(form.LabelVideoBitrate.text()));
  EXPECT_EQ(form.ButtonAddFile.accessibleDescription(), form.ButtonAddFile.toolTip());
}

INSTANTIATE_TEST_SUITE_P(Languages, TAccessibleNameTest, testing::Values("en", "de", "fr", "es"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace mf::test
