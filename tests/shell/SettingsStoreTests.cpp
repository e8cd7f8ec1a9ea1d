// The settings store and the "Additional Options" window: the first run, the load order
// with its guard, saving on close and on "Exit", and what is kept beside the six values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <optional>

#include "ShellFixture.h"
#include "profiles/Catalogue.h"
#include "shell/SettingsStore.h"

namespace mf::test {
namespace {

constexpr const char* ValueNames[] = {SettingNames::OutputFolder, SettingNames::ComboOutputFormat,
                                      SettingNames::Overwrite,    SettingNames::DropDownItems,
                                      SettingNames::LetterBox,    SettingNames::SimultaneousConversions};

using TStored = std::map<std::string, QString>;

// The five values on disk as text; a missing value reads "<none>".
TStored StoredValues(const QString& file) {
  QSettings stored(file, QSettings::IniFormat);
  TStored values;
  for (const char* name : ValueNames) {
    const QVariant value = stored.value(QString::fromLatin1(name));
    values[name] = value.isValid() ? value.toString() : QStringLiteral("<none>");
  }
  return values;
}

TEST_F(TShellTest, FirstRunWritesTheSixValuesWithTheStartState) {
  ASSERT_FALSE(QFile::exists(SettingsFile()));
  Start();
  // The row of "MP4 - H.264 + AAC, Plays Everywhere", the profile a fresh start selects.
  const TStored expected = {{"Output Folder", DefaultOutputFolder()},
                            {"ComboOutputFormat", "41"},
                            {"Overwrite", "0"},
                            {"DropDownItems", "27"},
                            {"LetterBox", "0"},
                            {"SimultaneousConversions", "0"}};
  EXPECT_EQ(StoredValues(SettingsFile()), expected);
}

// A fresh configuration saves into the user's videos folder as the desktop names it, or into
// the home folder while that folder does not exist (it is not made for them); a folder stored
// empty stays empty.
TEST_F(TShellTest, AFreshConfigurationSavesIntoTheVideosFolder) {
  QTemporaryDir home;
  const QString films = home.filePath(QStringLiteral("My Films"));
  // The desktop's names of the user's folders, where Qt reads them.
  QFile names(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
  ASSERT_TRUE(names.open(QIODevice::WriteOnly));
  names.write("XDG_VIDEOS_DIR=\"" + films.toUtf8() + "\"\n");
  names.close();
  const struct {
    const char* Name;
    bool FolderThere;
    QByteArray Stored;
    QString Expected;
  } cases[] = {
      {"videos folder", true, {}, films},
      {"no videos folder", false, {}, QDir::homePath()},
      {"stored empty", true, "Output%20Folder=\n", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    if (!c.Stored.isEmpty()) StoreSettings(c.Stored);
    if (c.FolderThere) {
      ASSERT_TRUE(QDir().mkpath(films));
    } else {
      ASSERT_TRUE(QDir(films).removeRecursively());
    }
    Start();
    EXPECT_EQ(Form().EditOutputFolder.text(), c.Expected);
    EXPECT_EQ(QFileInfo(films).isDir(), c.FolderThere);
    Windows.reset();
  }
  names.remove();
}

TEST_F(TShellTest, LoadAppliesValuesInOrderAndSavesTheStateAtTheFirstFailedRead) {
  struct TCase {
    const char* Name;
    QByteArray Stored;
    // The windows after loading.
    const char* Folder;
    int FormatRow;
    bool Overwrite;
    int DropDownItems;
    int LetterBox;
    // The file after loading: null when it must be left as it was.
    std::optional<TStored> Rewritten;
  };
  constexpr int FreshRow = 41;  // the profile a fresh start selects
  const QByteArray valid =
      "Output%20Folder=/videos/"
      "out\nComboOutputFormat=22\nOverwrite=1\nDropDownItems=30\nLetterBox=1\nSimultaneousConversions=0\n";
  const TCase cases[] = {
      {"all six valid", valid, "/videos/out", 22, true, 30, 1, std::nullopt},
      {"drop-down rows above the range",
       "Output%20Folder=/"
       "v\nComboOutputFormat=4\nOverwrite=0\nDropDownItems=100\nLetterBox=0\nSimultaneousConversions=0\n",
       "/v", 4, false, 47, 0, std::nullopt},
      {"output format -1",
       "Output%20Folder=/"
       "v\nComboOutputFormat=-1\nOverwrite=5\nDropDownItems=28\nLetterBox=1\nSimultaneousConversions=0\n",
       "/v", FreshRow, true, 28, 1, std::nullopt},
      {"letterbox past its items",
       "Output%20Folder=/"
       "v\nComboOutputFormat=2\nOverwrite=0\nDropDownItems=28\nLetterBox=7\nSimultaneousConversions=0\n",
       "/v", 2, false, 28, 0, std::nullopt},
      {"overwrite of the wrong type",
       "Output%20Folder=/"
       "v\nComboOutputFormat=22\nOverwrite=yes\nDropDownItems=30\nLetterBox=1\nSimultaneousConversions=0\n",
       "/v", 22, false, 27, 0,
       TStored{{"Output Folder", "/v"},
               {"ComboOutputFormat", "22"},
               {"Overwrite", "0"},
               {"DropDownItems", "27"},
               {"LetterBox", "0"},
               {"SimultaneousConversions", "0"}}},
      {"drop-down rows missing",
       "Output%20Folder=/v\nComboOutputFormat=22\nOverwrite=1\nLetterBox=1\nSimultaneousConversions=0\n", "/v", 22,
       true, 27, 0,
       TStored{{"Output Folder", "/v"},
               {"ComboOutputFormat", "22"},
               {"Overwrite", "1"},
               {"DropDownItems", "27"},
               {"LetterBox", "0"},
               {"SimultaneousConversions", "0"}}},
      {"number wider than 32 bits",
       "Output%20Folder=/"
       "v\nComboOutputFormat=4294967318\nOverwrite=1\nDropDownItems=30\nLetterBox=1\nSimultaneousConversions=0\n",
       "/v", FreshRow, false, 27, 0,
       TStored{{"Output Folder", "/v"},
               {"ComboOutputFormat", "41"},
               {"Overwrite", "0"},
               {"DropDownItems", "27"},
               {"LetterBox", "0"},
               {"SimultaneousConversions", "0"}}},
      {"folder that is not a text",
       "Output%20Folder=/a, "
       "/b\nComboOutputFormat=22\nOverwrite=1\nDropDownItems=30\nLetterBox=1\nSimultaneousConversions=0\n",
       "", FreshRow, false, 27, 0,
       TStored{{"Output Folder", ""},
               {"ComboOutputFormat", "41"},
               {"Overwrite", "0"},
               {"DropDownItems", "27"},
               {"LetterBox", "0"},
               {"SimultaneousConversions", "0"}}},
      // A file from before the sixth value: the five are applied and the sixth is added.
      {"simultaneous conversions missing",
       "Output%20Folder=/v\nComboOutputFormat=22\nOverwrite=1\nDropDownItems=30\nLetterBox=1\n", "/v", 22, true, 30, 1,
       TStored{{"Output Folder", "/v"},
               {"ComboOutputFormat", "22"},
               {"Overwrite", "1"},
               {"DropDownItems", "30"},
               {"LetterBox", "1"},
               {"SimultaneousConversions", "0"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    StoreSettings(c.Stored);
    const TStored before = StoredValues(SettingsFile());
    Start();
    EXPECT_EQ(Form().EditOutputFolder.text(), c.Folder);
    EXPECT_EQ(Form().SelectedFormatRow(), c.FormatRow);
    EXPECT_EQ(Options().CheckBoxOverWrite.isChecked(), c.Overwrite);
    EXPECT_EQ(Options().DropDownRowsBox.value(), c.DropDownItems);
    EXPECT_EQ(Form().ComboLetterBox.currentIndex(), c.LetterBox);
    EXPECT_EQ(StoredValues(SettingsFile()), c.Rewritten.value_or(before));
    Windows.reset();
  }
}

TEST_F(TShellTest, StoredDropDownRowsOf100LoadAndSaveAs47) {
  StoreSettings("Output%20Folder=\nComboOutputFormat=0\nOverwrite=0\nDropDownItems=100\nLetterBox=0\n");
  Start();
  EXPECT_EQ(Options().DropDownRowsBox.value(), 47);
  EXPECT_EQ(Form().ComboOutputFormat.maxVisibleItems(), 47);
  ASSERT_TRUE(Form().close());
  EXPECT_EQ(StoredValue(SettingNames::DropDownItems).toString(), "47");
}

// "Exit" ends the program as closing the window does: the settings are saved.
TEST_F(TShellTest, ExitSavesTheSettingsAsClosingDoes) {
  Start();
  TMainWindow& form = Form();
  Prompt.FolderAnswers = {"/data/out"};
  form.ButtonBrowseForFolder.click();
  ChooseFormatRow(form, 22);
  Options().CheckBoxOverWrite.setChecked(true);
  Options().DropDownRowsBox.setValue(35);
  form.ComboLetterBox.setCurrentIndex(1);
  Options().SetSimultaneousConversions(1);

  QTimer::singleShot(0, &form, [&form] { form.ExitAction.trigger(); });
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });  // should Exit not end it
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form.isVisible());
  const TStored expected = {
      {"Output Folder", "/data/out"}, {"ComboOutputFormat", "22"}, {"Overwrite", "1"},
      {"DropDownItems", "35"},        {"LetterBox", "1"},          {"SimultaneousConversions", "1"}};
  EXPECT_EQ(StoredValues(SettingsFile()), expected);
}

// The next run starts where this one ended: the profile's own choices, the folders, the
// window's size and the columns' widths. A stored choice a box no longer offers is ignored.
TEST_F(TShellTest, ChoicesPerProfilePlacesAndTheWindowsShapeAreKept) {
  constexpr int IPhoneRow = 0, AviRow = 22;
  Start();
  {
    TMainWindow& form = Form();
    ChooseFormatRow(form, IPhoneRow);
    ChooseFormatRow(form, AviRow);
    form.ComboVideoBitrate.setCurrentText("1500 Kbps");
    form.ComboAudioBitrate.setCurrentText("192 Kbps");
    form.VolumeSlider.setValue(7);
    ChooseFormatRow(form, IPhoneRow);
    EXPECT_NE(form.ComboVideoBitrate.currentText(), "1500 Kbps") << "another profile's choice";
    EXPECT_EQ(form.LabelVolume.text(), "100%");
    ChooseFormatRow(form, AviRow);
    EXPECT_EQ(form.ComboVideoBitrate.currentText(), "1500 Kbps");
    EXPECT_EQ(form.ComboAudioBitrate.currentText(), "192 Kbps");
    EXPECT_EQ(form.LabelVolume.text(), "140%");

    Prompt.FilesToOpen = {QDir(QStringLiteral(MF_BIN_DIR)).filePath("help.html")};
    form.ButtonAddFile.click();
    form.CheckBoxBesideSource.setChecked(true);
    form.resize(form.size() + QSize(120, 90));
    form.FileList.setColumnWidth(SubItemDuration + 1, 111);
    ASSERT_TRUE(form.close());
  }
  const QSize closedAt = Form().size();
  Windows.reset();

  // A choice the profile no longer offers, as an older version could have stored it.
  {
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    const QString profile = QStringLiteral("Profiles/%1/").arg(OutputFormatRowEntry(AviRow)->ProfileId);
    ASSERT_EQ(stored.value(profile + "Audio Bitrate").toString(), "192 Kbps");
    stored.setValue(profile + "Audio Bitrate", "999 Kbps");
  }
  Start();
  TMainWindow& form = Form();
  EXPECT_EQ(form.SelectedFormatRow(), AviRow);
  EXPECT_EQ(form.ComboVideoBitrate.currentText(), "1500 Kbps");
  EXPECT_EQ(form.ComboAudioBitrate.currentText(), "128 Kbps") << "the profile's own default";
  EXPECT_EQ(form.LabelVolume.text(), "140%");
  EXPECT_EQ(form.size(), closedAt);
  EXPECT_EQ(form.FileList.columnWidth(SubItemDuration + 1), 111);
  EXPECT_TRUE(form.CheckBoxBesideSource.isChecked());
  EXPECT_FALSE(form.EditOutputFolder.isEnabled()) << "no folder is used";
  Prompt.FilesToOpen.clear();
  form.ButtonAddFile.click();
  ASSERT_FALSE(Prompt.OpenDialogs.empty());
  EXPECT_EQ(Prompt.OpenDialogs.back().Folder, QStringLiteral(MF_BIN_DIR));
}

// The choice of audio tracks is stored beside the six values, comes back at the next start
// and is what the window's request asks for; languages that cannot be read are told in words.
TEST_F(TShellTest, TheAudioTrackChoiceIsKeptAndReachesTheRequest) {
  using TRule = TAudioTracks::TRule;
  const QByteArray six =
      "Output%20Folder=/v\nComboOutputFormat=0\nOverwrite=0\nDropDownItems=27\nLetterBox=0\n"
      "SimultaneousConversions=0\n";
  const struct {
    const char* Name;
    QByteArray Tracks;  // the group's lines
    const char* Shown;
    const char* Languages;
    TAudioTracks Requested;
    const char* Refused;
  } cases[] = {
      {"a file from before the choice", "", "As the profile chooses", "", {}, ""},
      {"all", "Audio%20Tracks=all\n", "All", "", {TRule::All, {}}, ""},
      {"the default one, languages kept for later",
       "Audio%20Tracks=default\nAudio%20Languages=deu\n",
       "The default one",
       "deu",
       {TRule::DefaultTrack, {}},
       ""},
      {"languages as typed",
       "Audio%20Tracks=languages\nAudio%20Languages=\"en, FR,ger\"\n",
       "These languages:",
       "en, FR,ger",
       {TRule::OfLanguages, {"eng", "fra", "deu"}},
       ""},
      {"a hand-edited list",
       "Audio%20Tracks=languages\nAudio%20Languages=eng, jpn\n",
       "These languages:",
       "eng,jpn",
       {TRule::OfLanguages, {"eng", "jpn"}},
       ""},
      {"a word that is no language",
       "Audio%20Tracks=languages\nAudio%20Languages=english\n",
       "These languages:",
       "english",
       {},
       "Audio tracks: \"english\" is not a language code such as eng or en"},
      {"no languages",
       "Audio%20Tracks=languages\n",
       "These languages:",
       "",
       {},
       "Audio tracks: no language given; a language code such as eng or en is needed"},
      {"an unknown rule", "Audio%20Tracks=some\nAudio%20Languages=eng\n", "As the profile chooses", "eng", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    StoreSettings(six + (c.Tracks.isEmpty() ? QByteArray() : "[Tracks]\n" + c.Tracks));
    Start();
    EXPECT_EQ(Options().ComboAudioTracks.currentText(), c.Shown);
    EXPECT_EQ(Options().EditAudioLanguages.text(), c.Languages);
    EXPECT_EQ(Options().EditAudioLanguages.isEnabled(), Options().ComboAudioTracks.currentIndex() == 3);
    std::string refused;
    const TConversionRequest request = Form().BatchRequest(refused);
    EXPECT_EQ(refused, c.Refused);
    EXPECT_EQ(request.AudioTracks, c.Requested);
    Windows.reset();
  }

  // Chosen in the window, kept at its close.
  NewSettingsFolder();
  Start();
  Options().ComboAudioTracks.setCurrentIndex(3);
  EXPECT_TRUE(Options().EditAudioLanguages.isEnabled());
  Options().EditAudioLanguages.setText("eng,fra");
  ASSERT_TRUE(Form().close());
  QSettings stored(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Tracks/Audio Tracks").toString(), "languages");
  EXPECT_EQ(stored.value("Tracks/Audio Languages").toString(), "eng,fra");
}

// Copying what fits is on unless a stored 0 says otherwise (a file from before the choice, or
// one edited by hand, copies); the choice is kept at the window's close and is what the
// window's request asks for.
TEST_F(TShellTest, TheCopyChoiceIsKeptAndReachesTheRequest) {
  const QByteArray six =
      "Output%20Folder=/v\nComboOutputFormat=0\nOverwrite=0\nDropDownItems=27\nLetterBox=0\n"
      "SimultaneousConversions=0\n";
  const struct {
    const char* Name;
    QByteArray Stored;
    bool Copy;
  } cases[] = {
      {"a file from before the choice", "", true},
      {"off", "[Copying]\nCopy%20Streams%20That%20Fit=0\n", false},
      {"on", "[Copying]\nCopy%20Streams%20That%20Fit=1\n", true},
      {"no number", "[Copying]\nCopy%20Streams%20That%20Fit=no\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    StoreSettings(six + c.Stored);
    Start();
    EXPECT_EQ(Options().CheckBoxCopyStreams.isChecked(), c.Copy);
    std::string refused;
    EXPECT_EQ(Form().BatchRequest(refused).CopyWhenFits, c.Copy);
    Windows.reset();
  }

  NewSettingsFolder();
  Start();
  Options().CheckBoxCopyStreams.setChecked(false);
  ASSERT_TRUE(Form().close());
  QSettings stored(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Copying/Copy Streams That Fit").toInt(), 0);
}

// The loudness target and the tags are kept and reach the request; while a target is set the
// volume slider rests.
TEST_F(TShellTest, TheLoudnessChoiceIsKeptRestsTheSliderAndReachesTheRequest) {
  const QByteArray six =
      "Output%20Folder=/v\nComboOutputFormat=0\nOverwrite=0\nDropDownItems=27\nLetterBox=0\n"
      "SimultaneousConversions=0\n";
  const struct {
    const char* Name;
    QByteArray Stored;
    double TargetLufs;
    bool Tags;
  } cases[] = {
      {"a file from before the choice", "", 0, false},
      {"podcast with tags", "[Loudness]\nTarget%20LUFS=-16\nReplayGain%20Tags=1\n", -16, true},
      {"a target the box does not offer", "[Loudness]\nTarget%20LUFS=-19\n", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NewSettingsFolder();
    StoreSettings(six + c.Stored);
    Start();
    EXPECT_EQ(Options().LoudnessTargetLufs(), c.TargetLufs);
    EXPECT_EQ(Options().CheckBoxReplayGain.isChecked(), c.Tags);
    EXPECT_EQ(Form().VolumeSlider.isEnabled(), c.TargetLufs == 0);
    std::string refused;
    const TConversionRequest request = Form().BatchRequest(refused);
    EXPECT_EQ(request.LoudnessTargetLufs, c.TargetLufs);
    EXPECT_EQ(request.ReplayGainTags, c.Tags);
    Windows.reset();
  }

  NewSettingsFolder();
  Start();
  Options().SetLoudnessTarget(-23);
  EXPECT_FALSE(Form().VolumeSlider.isEnabled());
  Options().SetLoudnessTarget(0);
  EXPECT_TRUE(Form().VolumeSlider.isEnabled());
  Options().SetLoudnessTarget(-14);
  ASSERT_TRUE(Form().close());
  QSettings stored(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Loudness/Target LUFS").toDouble(), -14);
}

// "When done" is stored as a word; a missing or unknown word is "Nothing", and what the user
// chose is written back.
TEST_F(TShellTest, TheWhenDoneChoiceIsKept) {
  struct TCase {
    const char* Stored;  // nullptr: no value
    TWhenDone Loaded;
    TWhenDone Chosen;
    const char* Written;
  };
  const TCase cases[] = {
      {nullptr, TWhenDone::Nothing, TWhenDone::PowerOff, "poweroff"},
      {"suspend", TWhenDone::Suspend, TWhenDone::CloseProgram, "close"},
      {"close", TWhenDone::CloseProgram, TWhenDone::Suspend, "suspend"},
      {"hibernate", TWhenDone::Nothing, TWhenDone::Nothing, "nothing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored ? c.Stored : "<none>");
    NewSettingsFolder();
    if (c.Stored) {
      QSettings store(SettingsFile(), QSettings::IniFormat);
      store.setValue("Batch/When Done", QString::fromLatin1(c.Stored));
    }
    Start();
    EXPECT_EQ(Options().WhenDone(), c.Loaded);
    EXPECT_EQ(Options().ComboWhenDone.currentIndex(), static_cast<int>(c.Loaded));
    Options().SetWhenDone(c.Chosen);
    ASSERT_TRUE(Form().close());
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Batch/When Done").toString(), c.Written);
    Windows.reset();
  }
}

TEST_F(TShellTest, AdditionalOptionsWindowHasItsDesignedContents) {
  Start();
  TOptionsDialog& options = Options();
  EXPECT_EQ(options.windowTitle(), "Additional Options");
  EXPECT_TRUE(options.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(options.OptionsGroup.title(), " Additional Options ");
  EXPECT_EQ(options.CheckBoxOverWrite.text(), "Overwrite Existing File With The Same Name");
  EXPECT_EQ(options.DropDownRowsLabel.text(), " Drop Down Items in Output Format List");
  EXPECT_EQ(options.DropDownRowsBox.minimum(), 26);
  EXPECT_EQ(options.DropDownRowsBox.maximum(), 47);
  EXPECT_EQ(options.LabelAudioTracks.text(), "Audio tracks:");
  ASSERT_EQ(options.ComboAudioTracks.count(), 4);
  EXPECT_EQ(options.ComboAudioTracks.itemText(0), "As the profile chooses");
  EXPECT_EQ(options.ComboAudioTracks.itemText(3), "These languages:");
  EXPECT_FALSE(options.EditAudioLanguages.isEnabled()) << "no languages until they are chosen";
  EXPECT_EQ(options.CheckBoxCopyStreams.text(), "Copy streams that already fit");
  EXPECT_EQ(options.LabelWhenDone.text(), "When done:");
  ASSERT_EQ(options.ComboWhenDone.count(), 4);
  EXPECT_EQ(options.ComboWhenDone.itemText(0), "Nothing");
  EXPECT_EQ(options.ComboWhenDone.itemText(1), "Close the program");
  EXPECT_EQ(options.ComboWhenDone.itemText(2), "Suspend");
  EXPECT_EQ(options.ComboWhenDone.itemText(3), "Power off");
  EXPECT_EQ(options.OkButton.text(), "Done");
  EXPECT_EQ(options.parentWidget(), &Form()) << "centred on the main window";
}

// A settings file as this version writes it (tests/fixtures/settings: the six values, the
// places, the window, each profile's choices) loads into the same state, and is written back
// with the same keys and sections: renaming code never renames what is stored.
TEST_F(TShellTest, ASettingsFileOfThisVersionLoadsUnchanged) {
  constexpr int MkvRow = 44, AviRow = 22;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).path()));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MF_SETTINGS_FIXTURE), SettingsFile()));
  const auto keys = [this] {
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    return stored.allKeys();
  };
  const QStringList storedKeys = keys();
  Start();
  TMainWindow& form = Form();
  EXPECT_EQ(form.SelectedFormatRow(), MkvRow);
  EXPECT_EQ(form.EditOutputFolder.text(), "/videos/out");
  EXPECT_TRUE(Options().CheckBoxOverWrite.isChecked());
  EXPECT_EQ(Options().SimultaneousConversions(), 2);
  EXPECT_EQ(form.ComboLetterBox.currentText(), "LetterBox");
  EXPECT_EQ(form.ComboVideoSize.currentText(), "720p at most");
  EXPECT_EQ(form.LabelVolume.text(), "140%");
  EXPECT_EQ(form.FileList.columnWidth(SubItemDuration + 1), 111);
  EXPECT_EQ(Options().ComboAudioTracks.currentText(), "These languages:");
  EXPECT_EQ(Options().EditAudioLanguages.text(), "eng,fra");
  EXPECT_FALSE(Options().CheckBoxCopyStreams.isChecked());
  EXPECT_EQ(Options().WhenDone(), TWhenDone::Suspend);
  EXPECT_EQ(Options().LoudnessTargetLufs(), -16);
  EXPECT_TRUE(Options().CheckBoxReplayGain.isChecked());
  ChooseFormatRow(form, AviRow);
  EXPECT_EQ(form.ComboVideoBitrate.currentText(), "1500 Kbps");
  EXPECT_EQ(form.ComboAudioBitrate.currentText(), "192 Kbps");
  Prompt.FilesToOpen.clear();
  form.ButtonAddFile.click();
  ASSERT_FALSE(Prompt.OpenDialogs.empty());
  EXPECT_EQ(Prompt.OpenDialogs.back().Folder, "/media/clips");
  ChooseFormatRow(form, MkvRow);
  ASSERT_TRUE(form.close());
  EXPECT_EQ(keys(), storedKeys);
}

// The boxes call AAC "AAC" for every profile; a choice stored when the older profiles said
// "mpeg4aac" still chooses it.
TEST_F(TShellTest, ACodecStoredUnderItsFormerNameIsStillChosen) {
  constexpr int ThreeGpRow = 20;  // offers "amr_nb" first, then AAC
  StoreSettings("ComboOutputFormat=0\n[Profiles]\n0\\Audio%20Codec=mpeg4aac\n");
  Start();
  TMainWindow& form = Form();
  ChooseFormatRow(form, ThreeGpRow);
  EXPECT_EQ(form.ComboAudioCodec.currentText(), "AAC");
  QStringList items;
  for (int i = 0; i < form.ComboAudioCodec.count(); ++i) items << form.ComboAudioCodec.itemText(i);
  EXPECT_EQ(items, QStringList({"amr_nb", "AAC"}));
}

}  // namespace
}  // namespace mf::test
