#include "shell/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <limits>

#include "profiles/Catalogue.h"
#include "profiles/Codecs.h"
#include "shell/AdditionalOptions.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf {

namespace {

// The per-user store. Only the user's own values count, not a system-wide file of the same
// name.
class TUserStore final : public QSettings {
 public:
  TUserStore()
      : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestrovo"), QStringLiteral("Marrowfin")) {
    setFallbacksEnabled(false);
  }
};

class TSettingsKey {
 public:
  bool Readable() const { return Store.status() == QSettings::NoError; }

  bool Has(const char* name) const { return Store.contains(QString::fromLatin1(name)); }

  // A missing text reads as empty; a value that is not a text fails.
  bool ReadString(const char* name, QString& text) const {
    const QVariant value = Store.value(QString::fromLatin1(name));
    if (!value.isValid()) {
      text.clear();
      return true;
    }
    if (value.typeId() != QMetaType::QString) return false;
    text = value.toString();
    return true;
  }

  // A missing value fails, and so does one that is not a 32-bit integer.
  bool ReadInteger(const char* name, int& number) const {
    const QVariant value = Store.value(QString::fromLatin1(name));
    bool ok = false;
    qlonglong wide = 0;
    switch (value.typeId()) {
      case QMetaType::QString: wide = value.toString().toLongLong(&ok, 10); break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong: wide = value.toLongLong(&ok); break;
      default: return false;
    }
    if (!ok || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    number = static_cast<int>(wide);
    return true;
  }

  void WriteString(const char* name, const QString& text) { Store.setValue(QString::fromLatin1(name), text); }
  void WriteInteger(const char* name, int number) { Store.setValue(QString::fromLatin1(name), number); }
  void Close() { Store.sync(); }

 private:
  TUserStore Store;
};

// A box's choice is stored as its caption, which survives a profile's list growing or being
// reordered; an index would silently point at another choice.
struct TChoiceBox {
  const char* Name;
  QComboBox TMainWindow::*Box;
};
constexpr TChoiceBox ChoiceBoxes[] = {
    {"Video Codec", &TMainWindow::ComboVideoCodec},       {"Video Size", &TMainWindow::ComboVideoSize},
    {"Video Bitrate", &TMainWindow::ComboVideoBitrate},   {"Video Framerate", &TMainWindow::ComboVideoFramerate},
    {"Audio Codec", &TMainWindow::ComboAudioCodec},       {"Audio Bitrate", &TMainWindow::ComboAudioBitrate},
    {"Audio Channels", &TMainWindow::ComboAudioChannels}, {"Sampling Rate", &TMainWindow::ComboSamplingRate},
    {"Aspect Ratio", &TMainWindow::ComboAspectRatio},     {"Video Zoom", &TMainWindow::ComboLetterBox},
};
constexpr char VolumeChoice[] = "Volume";

// The caption a codec box shows now for a codec stored under any of its names; empty for a
// caption that names no codec.
QString CurrentCodecCaption(bool audio, const QString& stored) {
  const std::string caption = stored.toStdString();
  std::string_view current;
  if (TAudioCodec codec; audio && AudioCodecFromCaption(caption, codec)) current = CodecCaption(codec);
  if (TVideoCodec codec; !audio && VideoCodecFromCaption(caption, codec)) current = CodecCaption(codec);
  return QString::fromUtf8(current.data(), static_cast<qsizetype>(current.size()));
}

QString ProfileGroup(int profileId) {
  return QString::fromLatin1(SettingGroups::Profiles) + QLatin1Char('/') + QString::number(profileId);
}

void WriteBeside(QSettings& store, const TMainWindow& window) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Places));
  store.setValue(QStringLiteral("Input Folder"), window.InputFolder);
  // Written only when chosen: a file of a version without the choice stays as it was.
  if (window.CheckBoxBesideSource.isChecked())
    store.setValue(QStringLiteral("Beside Source"), true);
  else
    store.remove(QStringLiteral("Beside Source"));
  store.endGroup();
  store.beginGroup(QString::fromLatin1(SettingGroups::Window));
  store.setValue(QStringLiteral("Geometry"), window.saveGeometry());
  store.setValue(QStringLiteral("List Columns"), window.FileList.horizontalHeader()->saveState());
  store.endGroup();
}

void ApplyBeside(const QSettings& store, TMainWindow& window) {
  const QVariant folder = store.value(QString::fromLatin1(SettingGroups::Places) + QStringLiteral("/Input Folder"));
  if (folder.typeId() == QMetaType::QString) window.InputFolder = folder.toString();
  const QVariant beside = store.value(QString::fromLatin1(SettingGroups::Places) + QStringLiteral("/Beside Source"));
  window.CheckBoxBesideSource.setChecked(beside.toString() == QLatin1String("true"));
  const QString group = QString::fromLatin1(SettingGroups::Window);
  // Both refuse what they cannot read and leave the window as it is.
  window.restoreGeometry(store.value(group + QStringLiteral("/Geometry")).toByteArray());
  window.FileList.horizontalHeader()->restoreState(store.value(group + QStringLiteral("/List Columns")).toByteArray());
}

// The audio-track rules by their stored words, in the order of TAudioTracks::TRule: a word
// keeps its meaning should the choices ever be reordered.
constexpr const char* AudioTrackWords[] = {"profile", "all", "default", "languages"};

void WriteTracks(QSettings& store, const TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Tracks));
  const int rule =
      std::clamp(options.ComboAudioTracks.currentIndex(), 0, static_cast<int>(std::size(AudioTrackWords)) - 1);
  store.setValue(QString::fromLatin1(TrackSettingNames::AudioTracks), QString::fromLatin1(AudioTrackWords[rule]));
  store.setValue(QString::fromLatin1(TrackSettingNames::AudioLanguages), options.EditAudioLanguages.text());
  store.endGroup();
}

// A word it does not know leaves the choice as the profile's.
void ApplyTracks(QSettings& store, TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Tracks));
  const QString word = store.value(QString::fromLatin1(TrackSettingNames::AudioTracks)).toString();
  const QVariant languages = store.value(QString::fromLatin1(TrackSettingNames::AudioLanguages));
  store.endGroup();
  auto rule = TAudioTracks::ProfileChooses;
  for (size_t i = 0; i < std::size(AudioTrackWords); ++i)
    if (word == QLatin1String(AudioTrackWords[i])) rule = static_cast<TAudioTracks::TRule>(i);
  // An edited file's unquoted "eng, fra" reads as a list of two.
  const QString text = languages.typeId() == QMetaType::QStringList ? languages.toStringList().join(QLatin1Char(','))
                       : languages.typeId() == QMetaType::QString   ? languages.toString()
                                                                    : QString();
  options.SetAudioTracks(rule, text);
}

void WriteCopying(QSettings& store, const TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Copying));
  store.setValue(QString::fromLatin1(CopySettingNames::CopyStreamsThatFit),
                 options.CheckBoxCopyStreams.isChecked() ? 1 : 0);
  store.endGroup();
}

// Copying is the default: only a stored 0 turns it off.
void ApplyCopying(QSettings& store, TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Copying));
  const QVariant value = store.value(QString::fromLatin1(CopySettingNames::CopyStreamsThatFit));
  store.endGroup();
  bool number = false;
  const int stored = value.toInt(&number);
  options.CheckBoxCopyStreams.setChecked(!number || stored != 0);
}

void WriteLoudness(QSettings& store, const TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Loudness));
  store.setValue(QString::fromLatin1(LoudnessSettingNames::Target), options.LoudnessTargetLufs());
  store.setValue(QString::fromLatin1(LoudnessSettingNames::ReplayGainTags),
                 options.CheckBoxReplayGain.isChecked() ? 1 : 0);
  store.endGroup();
}

void ApplyLoudness(QSettings& store, TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Loudness));
  const double target = store.value(QString::fromLatin1(LoudnessSettingNames::Target)).toDouble();
  const int tags = store.value(QString::fromLatin1(LoudnessSettingNames::ReplayGainTags)).toInt();
  store.endGroup();
  options.SetLoudnessTarget(target);
  options.CheckBoxReplayGain.setChecked(tags == 1);
}

// In the order of TWhenDone.
constexpr const char* WhenDoneWords[] = {"nothing", "close", "suspend", "poweroff"};

void WriteWhenDone(QSettings& store, const TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Batch));
  store.setValue(QString::fromLatin1(BatchSettingNames::WhenDone),
                 QString::fromLatin1(WhenDoneWords[static_cast<int>(options.WhenDone())]));
  store.endGroup();
}

// Nothing is the default: a word it does not know (a hand edit, a later version's) changes
// nothing the user did not ask for.
void ApplyWhenDone(QSettings& store, TOptionsDialog& options) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Batch));
  const QString word = store.value(QString::fromLatin1(BatchSettingNames::WhenDone)).toString();
  store.endGroup();
  auto action = TWhenDone::Nothing;
  for (size_t i = 0; i < std::size(WhenDoneWords); ++i)
    if (word == QLatin1String(WhenDoneWords[i])) action = static_cast<TWhenDone>(i);
  options.SetWhenDone(action);
}

void WriteAll(TSettingsKey& key, const TMainWindow& window, const TOptionsDialog& options) {
  key.WriteString(SettingNames::OutputFolder, window.EditOutputFolder.text());
  // The catalogue's row, whatever place the list gives it.
  key.WriteInteger(SettingNames::ComboOutputFormat, window.SelectedFormatRow());
  key.WriteInteger(SettingNames::Overwrite, options.CheckBoxOverWrite.isChecked() ? 1 : 0);
  key.WriteInteger(SettingNames::DropDownItems, options.DropDownRowsBox.value());
  key.WriteInteger(SettingNames::LetterBox, window.ComboLetterBox.currentIndex());
  key.WriteInteger(SettingNames::SimultaneousConversions, options.SimultaneousConversions());
  key.Close();
}

// False at the first value that cannot be read; what was applied before stays.
bool ApplyStored(const TSettingsKey& key, TMainWindow& window, TOptionsDialog& options) {
  if (!key.Readable()) return false;
  QString folder;
  const bool folderStored = key.Has(SettingNames::OutputFolder);
  if (!key.ReadString(SettingNames::OutputFolder, folder)) return false;
  // A folder stored empty stays empty: the user is asked for one at Convert.
  window.EditOutputFolder.setText(folderStored ? folder : DefaultOutputFolder());

  int number = 0;
  if (!key.ReadInteger(SettingNames::ComboOutputFormat, number)) return false;
  // Only a row that holds a profile: a separator or a row past the list would leave the
  // window without an output format.
  if (number >= 0 && OutputFormatRowEntry(number)) window.SelectIndex(TOptionBox::OutputFormat, number);

  if (!key.ReadInteger(SettingNames::Overwrite, number)) return false;
  options.CheckBoxOverWrite.setChecked(number != 0);

  if (!key.ReadInteger(SettingNames::DropDownItems, number)) return false;
  if (number >= 0) options.DropDownRowsBox.setValue(number);  // the spin box keeps it within its range

  if (!key.ReadInteger(SettingNames::LetterBox, number)) return false;
  if (number >= 0 && number < window.ComboLetterBox.count()) window.ComboLetterBox.setCurrentIndex(number);

  if (!key.ReadInteger(SettingNames::SimultaneousConversions, number)) return false;
  options.SetSimultaneousConversions(number);
  return true;
}

}  // namespace

QString DefaultOutputFolder() {
  const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  if (!videos.isEmpty() && QFileInfo(videos).isDir()) return videos;
  return QDir::homePath();
}

void LoadSettings(TMainWindow& window, TOptionsDialog& options) {
  {
    TSettingsKey key;
    if (!ApplyStored(key, window, options)) WriteAll(key, window, options);
  }
  TUserStore store;
  ApplyBeside(store, window);
  ApplyTracks(store, options);
  ApplyCopying(store, options);
  ApplyLoudness(store, options);
  ApplyWhenDone(store, options);
}

void SaveSettings(const TMainWindow& window, const TOptionsDialog& options) {
  {
    TSettingsKey key;
    WriteAll(key, window, options);
  }
  if (const TProfileRow* entry = FindProfileByCaption(window.BoxText(TOptionBox::OutputFormat)))
    SaveProfileChoices(window, entry->ProfileId);
  TUserStore store;
  WriteBeside(store, window);
  WriteTracks(store, options);
  WriteCopying(store, options);
  WriteLoudness(store, options);
  WriteWhenDone(store, options);
}

void SaveProfileChoices(const TMainWindow& window, int profileId) {
  TUserStore store;
  store.beginGroup(ProfileGroup(profileId));
  for (const TChoiceBox& choice : ChoiceBoxes) {
    const QComboBox& box = window.*choice.Box;
    if (box.currentIndex() >= 0)
      store.setValue(QString::fromLatin1(choice.Name), CurrentSourceCaption(box));
    else
      store.remove(QString::fromLatin1(choice.Name));
  }
  store.setValue(QString::fromLatin1(VolumeChoice), window.LabelVolume.text());
  store.endGroup();
}

void ApplyProfileChoices(TMainWindow& window, int profileId) {
  TUserStore store;
  store.beginGroup(ProfileGroup(profileId));
  for (const TChoiceBox& choice : ChoiceBoxes) {
    QComboBox& box = window.*choice.Box;
    const QVariant stored = store.value(QString::fromLatin1(choice.Name));
    if (stored.typeId() != QMetaType::QString) continue;
    // Stored and looked up by the source caption, whatever language the window shows.
    int index = FindSourceCaption(box, stored.toString());
    // A codec stored by the name a box once showed ("mpeg4aac") is found by the name it shows now.
    const bool codecBox = &box == &window.ComboAudioCodec || &box == &window.ComboVideoCodec;
    if (index < 0 && codecBox)
      if (const QString current = CurrentCodecCaption(&box == &window.ComboAudioCodec, stored.toString());
          !current.isEmpty())
        index = FindSourceCaption(box, current);
    if (index < 0) continue;
    // As the profiles fill the boxes: no change notices.
    const QSignalBlocker silent(box);
    box.setCurrentIndex(index);
  }
  const QString volume = store.value(QString::fromLatin1(VolumeChoice)).toString();
  for (std::size_t step = 0; step < VolumeSteps.size(); ++step)
    if (volume == QLatin1String(VolumeSteps[step].Label)) window.VolumeSlider.setValue(static_cast<int>(step));
  store.endGroup();
}

}  // namespace mf
