#include "shell/SettingsStore.h"

#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>
#include <QVariant>

#include <limits>

#include "profiles/Catalogue.h"
#include "shell/AdditionalOptions.h"
#include "shell/MainWindow.h"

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
  QComboBox TForm1::*Box;
};
constexpr TChoiceBox ChoiceBoxes[] = {
    {"Video Codec", &TForm1::ComboVideoCodec},       {"Video Size", &TForm1::ComboVideoSize},
    {"Video Bitrate", &TForm1::ComboVideoBitrate},   {"Video Framerate", &TForm1::ComboVideoFramerate},
    {"Audio Codec", &TForm1::ComboAudioCodec},       {"Audio Bitrate", &TForm1::ComboAudioBitrate},
    {"Audio Channels", &TForm1::ComboAudioChannels}, {"Sampling Rate", &TForm1::ComboSamplingRate},
    {"Aspect Ratio", &TForm1::ComboAspectRatio},     {"Video Zoom", &TForm1::ComboLetterBox},
};
constexpr char VolumeChoice[] = "Volume";

QString ProfileGroup(int profileId) {
  return QString::fromLatin1(SettingGroups::Profiles) + QLatin1Char('/') + QString::number(profileId);
}

void WriteBeside(QSettings& store, const TForm1& form1) {
  store.beginGroup(QString::fromLatin1(SettingGroups::Places));
  store.setValue(QStringLiteral("Input Folder"), form1.InputFolder);
  store.endGroup();
  store.beginGroup(QString::fromLatin1(SettingGroups::Window));
  store.setValue(QStringLiteral("Geometry"), form1.saveGeometry());
  store.setValue(QStringLiteral("List Columns"), form1.ListView1.horizontalHeader()->saveState());
  store.endGroup();
}

void ApplyBeside(const QSettings& store, TForm1& form1) {
  const QVariant folder = store.value(QString::fromLatin1(SettingGroups::Places) + QStringLiteral("/Input Folder"));
  if (folder.typeId() == QMetaType::QString) form1.InputFolder = folder.toString();
  const QString window = QString::fromLatin1(SettingGroups::Window);
  // Both refuse what they cannot read and leave the window as it is.
  form1.restoreGeometry(store.value(window + QStringLiteral("/Geometry")).toByteArray());
  form1.ListView1.horizontalHeader()->restoreState(store.value(window + QStringLiteral("/List Columns")).toByteArray());
}

void WriteAll(TSettingsKey& key, const TForm1& form1, const TForm4& form4) {
  key.WriteString(SettingNames::OutputFolder, form1.EditOutputFolder.text());
  key.WriteInteger(SettingNames::ComboOutputFormat, form1.ComboOutputFormat.currentIndex());
  key.WriteInteger(SettingNames::Overwrite, form4.CheckBoxOverWrite.isChecked() ? 1 : 0);
  key.WriteInteger(SettingNames::DropDownItems, form4.SpinEdit1.value());
  key.WriteInteger(SettingNames::LetterBox, form1.ComboLetterBox.currentIndex());
  key.WriteInteger(SettingNames::SimultaneousConversions, form4.SimultaneousConversions());
  key.Close();
}

// False at the first value that cannot be read; what was applied before stays.
bool ApplyStored(const TSettingsKey& key, TForm1& form1, TForm4& form4) {
  if (!key.Readable()) return false;
  QString folder;
  if (!key.ReadString(SettingNames::OutputFolder, folder)) return false;
  form1.EditOutputFolder.setText(folder);

  int number = 0;
  if (!key.ReadInteger(SettingNames::ComboOutputFormat, number)) return false;
  // Only a row that holds a profile: a separator or a row past the list would leave the
  // window without an output format.
  if (number >= 0 && OutputFormatRowEntry(number)) form1.SelectIndex(TOptionBox::OutputFormat, number);

  if (!key.ReadInteger(SettingNames::Overwrite, number)) return false;
  form4.CheckBoxOverWrite.setChecked(number != 0);

  if (!key.ReadInteger(SettingNames::DropDownItems, number)) return false;
  if (number >= 0) form4.SpinEdit1.setValue(number);  // the spin box keeps it within its range

  if (!key.ReadInteger(SettingNames::LetterBox, number)) return false;
  if (number >= 0 && number < form1.ComboLetterBox.count()) form1.ComboLetterBox.setCurrentIndex(number);

  if (!key.ReadInteger(SettingNames::SimultaneousConversions, number)) return false;
  form4.SetSimultaneousConversions(number);
  return true;
}

}  // namespace

void LoadSettings(TForm1& form1, TForm4& form4) {
  {
    TSettingsKey key;
    if (!ApplyStored(key, form1, form4)) WriteAll(key, form1, form4);
  }
  ApplyBeside(TUserStore(), form1);
}

void SaveSettings(const TForm1& form1, const TForm4& form4) {
  {
    TSettingsKey key;
    WriteAll(key, form1, form4);
  }
  if (const TheAVCodec* entry = FindProfileByCaption(form1.BoxText(TOptionBox::OutputFormat)))
    SaveProfileChoices(form1, entry->ProfileId);
  TUserStore store;
  WriteBeside(store, form1);
}

void SaveProfileChoices(const TForm1& form1, int profileId) {
  TUserStore store;
  store.beginGroup(ProfileGroup(profileId));
  for (const TChoiceBox& choice : ChoiceBoxes) {
    const QComboBox& box = form1.*choice.Box;
    if (box.currentIndex() >= 0)
      store.setValue(QString::fromLatin1(choice.Name), box.currentText());
    else
      store.remove(QString::fromLatin1(choice.Name));
  }
  store.setValue(QString::fromLatin1(VolumeChoice), form1.LabelVolume.text());
  store.endGroup();
}

void ApplyProfileChoices(TForm1& form1, int profileId) {
  TUserStore store;
  store.beginGroup(ProfileGroup(profileId));
  for (const TChoiceBox& choice : ChoiceBoxes) {
    QComboBox& box = form1.*choice.Box;
    const QVariant stored = store.value(QString::fromLatin1(choice.Name));
    if (stored.typeId() != QMetaType::QString) continue;
    const int index = box.findText(stored.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) continue;
    // As the profiles fill the boxes: no change notices.
    const QSignalBlocker silent(box);
    box.setCurrentIndex(index);
  }
  const QString volume = store.value(QString::fromLatin1(VolumeChoice)).toString();
  for (std::size_t step = 0; step < VolumeSteps.size(); ++step)
    if (volume == QLatin1String(VolumeSteps[step].Label)) form1.TrackBar1.setValue(static_cast<int>(step));
  store.endGroup();
}

}  // namespace mf
