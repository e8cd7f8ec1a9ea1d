// Convert and Stop: the checked rows converted one after another from the window, the
// converter's reports reaching the list from its threads, and the end of a batch. Real files,
// converted for real; outputs read back with ffprobe.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// The tests look into the component's tasks, which the window only names.
#include "MediaFixtures.h"
#include "RecordingServices.h"
#include "ShellFixture.h"
#include "component/FFmpegTask.h"
#include "profiles/TrackSummary.h"
#include "shell/AdditionalOptions.h"
#include "shell/BatchController.h"

namespace mf::test {
namespace {

using namespace std::chrono_literals;

// The completion message with the batch's counts; when anything failed, what went wrong first.
QString Completed(const char* counts) { return QStringLiteral("All Conversions Completed\n") + counts; }
QString Finished(const char* what, const char* counts) {
  return QStringLiteral("Finished with ") + what + QLatin1Char('\n') + counts;
}
const QString CloseRefused =
    QStringLiteral("Files are being converted. Stop the conversion first, then close the window.");

std::string ShortClip() {
  return mftest::MakeMedia("batch-a.mp4",
                           "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i sine=duration=1 "
                           "-c:v mpeg4 -c:a aac");
}
std::string AviClip() {
  return mftest::MakeMedia("batch-b.avi",
                           "-f lavfi -i testsrc2=size=176x144:rate=15:duration=1 -f lavfi -i sine=duration=1 "
                           "-c:v mpeg4 -c:a libmp3lame");
}
std::string NtscClip() {
  return mftest::MakeMedia("batch-c.mkv",
                           "-f lavfi -i smptebars=size=320x240:rate=30000/1001:duration=2 -f lavfi -i sine=duration=2 "
                           "-c:v mpeg4 -c:a aac");
}
// Long enough to be caught converting.
std::string LongClip() {
  return mftest::MakeMedia("batch-long.mp4",
                           "-f lavfi -i testsrc=size=320x240:rate=25:duration=30 -f lavfi -i sine=duration=30 "
                           "-c:v mpeg4 -c:a aac");
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// What the default profile ("iPhone (*.mp4)") makes of a clip with sound.
void ExpectIPhoneOutput(const QString& path, double seconds) {
  SCOPED_TRACE(path.toStdString());
  const mftest::TProbe probe = mftest::Probe(path.toStdString());
  ASSERT_TRUE(probe.Ok) << "ffprobe cannot read the output";
  EXPECT_NE(probe.FormatValue("format_name").find("mp4"), std::string::npos);
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(video.count("codec_name") ? video.at("codec_name") : "", "mpeg4");
  EXPECT_EQ(mftest::IntField(video, "width"), 480);
  EXPECT_EQ(mftest::IntField(video, "height"), 320);
  const auto& audio = probe.StreamOf("audio");
  EXPECT_EQ(audio.count("codec_name") ? audio.at("codec_name") : "", "aac");
  EXPECT_EQ(mftest::IntField(audio, "sample_rate"), 44100);
  EXPECT_EQ(mftest::IntField(audio, "channels"), 2);
  EXPECT_NEAR(probe.Duration(), seconds, 0.3);
}

class TBatchTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    ASSERT_TRUE(In.isValid() && Out.isValid());
  }

  // Starts the windows with Out as the output folder and the iPhone profile, quick to
  // convert and checked by ExpectIPhoneOutput.
  TMainWindow& StartWithOutputFolder() {
    Start();
    Form().EditOutputFolder.setText(Out.path());
    ChooseFormatRow(Form(), 0);
    return Form();
  }

  // A fixture copied into the input folder under another name.
  QString Input(const std::string& fixture, const QString& name) {
    const QString path = In.filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(Q(fixture), path));
    return path;
  }

  // Through the window's own intake, so the rows hold what the probe says.
  void AddFiles(const QStringList& files) {
    Prompt.FilesToOpen = files;
    Form().ButtonAddFile.click();
    Prompt.FilesToOpen.clear();
  }

  // Until the batch is over: nothing converting, the runner's thread ended, the converters'
  // tasks gone.
  bool WaitForBatchEnd() {
    return QTest::qWaitFor(
        [this] {
          const TMainWindow& form = Form();
          return !form.Converting && !form.BatchActive() &&
                 std::all_of(form.SlotConverters.begin(), form.SlotConverters.end(),
                             [](const auto& converter) { return !converter || converter->Tasks.Count() == 0; }) &&
                 form.Converter.Tasks.Count() == 0;
        },
        180000);
  }

  QStringList Column(int subItem) {
    QStringList cells;
    for (int row = 0; row < Form().FileList.RowCount(); ++row) cells << Form().FileList.SubItem(row, subItem);
    return cells;
  }

  // What the row says when the pointer rests on its progress cell, above the line of what the
  // file holds, which is always there.
  QString RowNote(int row) {
    const QAbstractItemModel* model = Form().FileList.model();
    const QString toolTip = model->data(model->index(row, SubItemProgress + 1), Qt::ToolTipRole).toString();
    const QString holds = QString::fromStdString(TrackSummary(Form().FileList.RowFacts(row)));
    EXPECT_FALSE(holds.isEmpty());
    if (toolTip == holds) return {};
    EXPECT_TRUE(toolTip.endsWith("\n" + holds)) << toolTip.toStdString();
    return toolTip.endsWith("\n" + holds) ? toolTip.chopped(holds.size() + 1) : toolTip;
  }

  // A stopped row's note says how far it got of how long, and names the file kept beside the
  // final name, "NAME (stopped at H-MM-SS).EXT", at the time it says; the kept file, or empty
  // when the note says otherwise.
  QString KeptFile(int row, const QString& folder, const QString& name, const QString& length) {
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("^Stopped: (\\d+:\\d\\d:\\d\\d) of (\\d+:\\d\\d:\\d\\d) kept in (.*)$"))
            .match(RowNote(row));
    if (!said.hasMatch() || said.captured(2) != length) return {};
    const QString clock = said.captured(1).replace(':', '-');
    const QFileInfo final(QDir(folder).filePath(name));
    const QString expected = final.completeBaseName() + " (stopped at " + clock + ")." + final.suffix();
    return said.captured(3) == expected ? final.dir().filePath(expected) : QString();
  }

  QStringList MessageTexts() const {
    QStringList texts;
    for (const TScriptedPrompt::TMessage& message : Prompt.Messages) texts << message.Text;
    return texts;
  }

  QStringList OutputFiles() const {
    return QDir(Out.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  }

  // The controls a batch switches off, with their state; the stop buttons and Esc are on
  // only while it runs.
  static void ExpectInputsEnabled(TMainWindow& form, bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             &form.ButtonAddFile, &form.ButtonClear, &form.ButtonRemove, &form.ButtonConvert, &form.ComboOutputFormat,
             &form.ComboVideoSize, &form.ComboVideoBitrate, &form.ComboVideoFramerate, &form.ComboAudioBitrate,
             &form.ComboAudioChannels, &form.ComboVideoCodec, &form.ComboSamplingRate, &form.ComboAudioCodec,
             &form.VolumeSlider, &form.ComboAspectRatio, &form.ComboLetterBox})
      EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString();
    for (const QMenu* menu : {&form.FileMenu, &form.OptionsMenu})
      EXPECT_EQ(menu->menuAction()->isEnabled(), enabled) << menu->title().toStdString();
    // Help is at hand at any time.
    EXPECT_TRUE(form.HelpMenu.menuAction()->isEnabled());
    EXPECT_TRUE(form.OpenHelpAction.isEnabled());
    EXPECT_EQ(form.CheckBoxBesideSource.isEnabled(), enabled);
    EXPECT_EQ(form.ListPopupEnabled, enabled);
    for (const QAction* action :
         {&form.AddFilesAction, &form.AddFolderAction, &form.ConvertAction, &form.RemoveSelectedAction})
      EXPECT_EQ(action->isEnabled(), enabled) << action->text().toStdString();
    EXPECT_EQ(form.ButtonStopConvert.isEnabled(), !enabled);
    EXPECT_EQ(form.ButtonStopSmall.isEnabled(), !enabled);
    EXPECT_EQ(form.StopAction.isEnabled(), !enabled);
  }

  QTemporaryDir In, Out;
};

TEST_F(TBatchTest, ThreeFilesConvertWithTheIPhoneProfile) {
  const QStringList inputs = {Q(ShortClip()), Q(AviClip()), Q(NtscClip())};
  TMainWindow& form = StartWithOutputFolder();
  ASSERT_EQ(form.ComboOutputFormat.currentText(), "iPhone (*.mp4)");
  AddFiles(inputs);
  ASSERT_EQ(form.FileList.RowCount(), 3);

  form.ButtonConvert.click();
  EXPECT_TRUE(form.Converting);
  EXPECT_TRUE(form.BatchActive());
  ExpectInputsEnabled(form, false);
  EXPECT_FALSE(form.close()) << "the window stays while converting";

  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(MessageTexts(), QStringList({CloseRefused, Completed("3 files converted")}));
  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", "Done", "Done"}));
  for (const QString& frames : Column(SubItemFrames)) EXPECT_GT(frames.toInt(), 0) << frames.toStdString();
  // What the batch wrote in all, not the last file's size.
  int64_t total = 0;
  for (const QString& name : OutputFiles()) total += QFileInfo(QDir(Out.path()).filePath(name)).size();
  EXPECT_EQ(form.StatusPanelText(1), BatchTotalText(total));
  EXPECT_EQ(form.StatusPanelText(0), "Ready");
  ExpectInputsEnabled(form, true);
  EXPECT_EQ(form.BatchProgressBar.value(), 0);
  EXPECT_EQ(OutputFiles(), QStringList({"batch-a.mp4", "batch-b.mp4", "batch-c.mp4"}));
  ExpectIPhoneOutput(QDir(Out.path()).filePath("batch-a.mp4"), 1.0);
  ExpectIPhoneOutput(QDir(Out.path()).filePath("batch-b.mp4"), 1.0);
  ExpectIPhoneOutput(QDir(Out.path()).filePath("batch-c.mp4"), 2.0);
}

TEST_F(TBatchTest, UncheckedRowsAreSkippedAndTheBatchEndsOnce) {
  TMainWindow& form = StartWithOutputFolder();
  AddFiles({Q(ShortClip()), Q(AviClip()), Q(NtscClip())});
  form.FileList.SetChecked(1, false);

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());

  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", "", "Done"}));
  EXPECT_EQ(MessageTexts(), QStringList({Completed("2 files converted")}));
  EXPECT_EQ(OutputFiles(), QStringList({"batch-a.mp4", "batch-c.mp4"}));
}

// Nothing would be converted: no batch starts, and the user is told why.
TEST_F(TBatchTest, AListWithNoCheckedRowStartsNoBatch) {
  TMainWindow& form = StartWithOutputFolder();
  form.FileList.AddRow("/media/a.avi", false);
  form.FileList.AddRow("/media/b.avi", false);

  form.ButtonConvert.click();
  EXPECT_EQ(MessageTexts(), QStringList({"No files are checked."}));
  EXPECT_FALSE(form.Converting);
  EXPECT_FALSE(form.BatchActive());
  EXPECT_EQ(Column(SubItemProgress), QStringList({"", ""}));
  ExpectInputsEnabled(form, true);
  EXPECT_TRUE(OutputFiles().isEmpty());
  EXPECT_TRUE(form.close());
}

// Convert's checks: each refusal tells why and converts nothing; the list's last results are
// cleared first all the same.
TEST_F(TBatchTest, ConvertChecksTheListAndTheOutputFolder) {
  struct TCase {
    const char* Name;
    bool Rows;
    bool AddingFiles;
    QString Folder;
    QStringList Messages;
    int PickerCalls;
  };
  const TCase cases[] = {
      {"no rows", false, false, "", {"Please Add Files To Convert!"}, 0},
      {"no folder", true, false, "", {"Please select an output folder!"}, 1},
      {"missing folder",
       true,
       false,
       " /no/such/folder ",
       {"The output folder \" /no/such/folder \"\n\rdoes not exist or has been deleted!\n\r"
        "Please choose a new output folder."},
       1},
      {"while adding files", true, true, "/tmp", {}, 0},
  };
  TMainWindow& form = StartWithOutputFolder();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Prompt.Messages.clear();
    Prompt.PickerStarts.clear();
    form.FileList.Clear();
    if (c.Rows) {
      form.FileList.AddRow("/media/a.avi");
      form.FileList.SetSubItem(0, SubItemProgress, "Done");
      form.FileList.SetSubItem(0, SubItemFrames, "25");
    }
    form.EditOutputFolder.setText(c.Folder);
    form.AddingFiles = c.AddingFiles;

    form.ButtonConvert.click();

    EXPECT_EQ(MessageTexts(), c.Messages);
    for (const TScriptedPrompt::TMessage& message : Prompt.Messages) EXPECT_EQ(message.Title, "Information");
    EXPECT_EQ(static_cast<int>(Prompt.PickerStarts.size()), c.PickerCalls);
    EXPECT_FALSE(form.Converting);
    ExpectInputsEnabled(form, true);
    if (c.Rows) {
      EXPECT_EQ(Column(SubItemProgress), QStringList({c.AddingFiles ? "Done" : ""}));
    }
    form.AddingFiles = false;
  }
}

TEST_F(TBatchTest, OutputNamesAvoidTakenNamesUnlessOverwritingAndNeverReplaceTheInput) {
  struct TCase {
    const char* Name;
    bool Overwrite;
    bool IntoInputFolder;
    QString InputName;
    QStringList Taken;  // files already in the output folder
    QString Expected;
  };
  const TCase cases[] = {
      {"taken names", false, false, "clip.mp4", {"clip.mp4", "clip-1.mp4"}, "clip-2.mp4"},
      {"overwrite", true, false, "movie.avi", {"movie.mp4"}, "movie.mp4"},
      {"overwrite beside the input", true, true, "clip.mp4", {}, "clip-1.mp4"},
  };
  TMainWindow& form = StartWithOutputFolder();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir in, out;
    const QString input = in.filePath(c.InputName);
    ASSERT_TRUE(QFile::copy(Q(c.InputName.endsWith(".avi") ? AviClip() : ShortClip()), input));
    const QString outFolder = c.IntoInputFolder ? in.path() : out.path();
    for (const QString& name : c.Taken) {
      QFile file(QDir(outFolder).filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("taken");
    }
    const qint64 inputSize = QFileInfo(input).size();
    Options().CheckBoxOverWrite.setChecked(c.Overwrite);
    form.EditOutputFolder.setText(outFolder);
    form.FileList.Clear();
    AddFiles({input});
    Prompt.Messages.clear();

    form.ButtonConvert.click();
    ASSERT_TRUE(WaitForBatchEnd());

    EXPECT_EQ(Column(SubItemProgress), QStringList({"Done"}));
    EXPECT_EQ(MessageTexts(), QStringList({Completed("1 file converted")}));
    ExpectIPhoneOutput(QDir(outFolder).filePath(c.Expected), 1.0);
    for (const QString& name : c.Taken) {
      if (name == c.Expected) continue;
      QFile file(QDir(outFolder).filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), "taken") << name.toStdString();
    }
    EXPECT_EQ(QFileInfo(input).size(), inputSize) << "the input was written to";
  }
}

// No output takes the name of any file in the list, even with Overwrite and even when the
// file it would replace is another row's, not yet converted.
TEST_F(TBatchTest, NoOutputTakesThePlaceOfAnyRowsFile) {
  TMainWindow& form = StartWithOutputFolder();
  Options().CheckBoxOverWrite.setChecked(true);
  // Into the sources' folder chosen as the output folder, or beside each source with no folder.
  for (const bool besideSources : {false, true}) {
    SCOPED_TRACE(besideSources ? "beside each source" : "the sources' folder");
    QTemporaryDir in;
    const QString mkv = in.filePath("x.mkv"), mp4 = in.filePath("x.mp4");
    ASSERT_TRUE(QFile::copy(Q(NtscClip()), mkv) && QFile::copy(Q(ShortClip()), mp4));
    QFile original(mp4);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    form.EditOutputFolder.setText(besideSources ? QString() : in.path());
    form.CheckBoxBesideSource.setChecked(besideSources);
    EXPECT_EQ(form.EditOutputFolder.isEnabled(), !besideSources);
    form.FileList.Clear();
    AddFiles({mkv, mp4});
    Prompt.Messages.clear();

    form.ButtonConvert.click();
    ASSERT_TRUE(WaitForBatchEnd());
    EXPECT_EQ(MessageTexts(), QStringList({Completed("2 files converted")}));
    EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", "Done"}));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == before) << "x.mp4 was written over";
    ExpectIPhoneOutput(in.filePath("x-1.mp4"), 2.0);
    ExpectIPhoneOutput(in.filePath("x-2.mp4"), 1.0);
  }
  EXPECT_TRUE(OutputFiles().isEmpty());
}

// A source that ends long before the length its header declares still converts; the row is
// "Done" with a warning icon, and the warning is there when the pointer rests on the row.
TEST_F(TBatchTest, AResultFromADamagedSourceIsDoneWithAWarning) {
  TMainWindow& form = StartWithOutputFolder();
  form.ComboOutputFormat.setCurrentIndex(form.ComboOutputFormat.findText("MP3 - Mpeg Layer3 Audio (*.mp3)"));
  // Matroska says its length in its header; the cut leaves that as it was.
  const std::string whole =
      mftest::MakeMedia("batch-tone-12s.mkv", "-f lavfi -i sine=duration=12 -ac 2 -c:a pcm_s16le");
  const QString cut = In.filePath("cut.mkv");
  {
    QFile source(Q(whole));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile target(cut);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(source.read(source.size() / 4));  // the header still declares 12 s
  }
  AddFiles({cut, Input(AviClip(), "sound.avi")});

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", "Done"}));
  const QAbstractItemModel* model = form.FileList.model();
  const QModelIndex progress = model->index(0, 1 + SubItemProgress);
  const QString toolTip = model->data(progress, Qt::ToolTipRole).toString();
  // A quarter of the bytes, less the cluster the cut went through.
  EXPECT_TRUE(toolTip.contains("the source ends at 0:00:03.0 of 0:00:12.0")) << toolTip.toStdString();
  EXPECT_FALSE(model->data(progress, Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_TRUE(form.FileList.Warning(1).isEmpty());
  EXPECT_TRUE(model->data(model->index(1, 1 + SubItemProgress), Qt::DecorationRole).isNull());
  const mftest::TProbe probe = mftest::Probe(QDir(Out.path()).filePath("cut.mp3").toStdString());
  ASSERT_TRUE(probe.Ok);
  EXPECT_GT(probe.Duration(), 2.0);
  EXPECT_LT(probe.Duration(), 3.1);
}

// Volume, aspect, frame rate and "Video Zoom" reach the job; the "Original" aspect and the
// "Auto" rate come from the file's own facts.
TEST_F(TBatchTest, TheWindowsChoicesReachTheJob) {
  const auto clip = [](const char* name, const char* picture) {
    return Q(mftest::MakeMedia(
        name, std::string("-f lavfi -i ") + picture + " -f lavfi -i sine=duration=1 -c:v mpeg4 -c:a aac -shortest"));
  };
  const QString pal = clip("batch-pal.mp4", "testsrc=size=720x576:rate=25:duration=1");
  struct TCase {
    const char* Name;
    QString Input;
    int Aspect;
    QString FrameRate;
    bool LetterBox;
    int Volume;  // slider position
    TOutputOptions Expected;
  };
  const auto job = [](const char* aspect, const char* rate, const char* size, int volume,
                      std::array<int, 4> pads = {-1, -1, -1, -1}) {
    TOutputOptions options;
    options.Reset();
    options.FrameAspectRatio = aspect;
    options.FrameRate = rate;
    options.FrameSize = size;
    options.AudioVolume = volume;
    options.PadTop = pads[0];
    options.PadBottom = pads[1];
    options.PadLeft = pads[2];
    options.PadRight = pads[3];
    return options;
  };
  const TCase cases[] = {
      {"Original from 720x576", pal, 0, "Auto", false, 5, job("1.25", "", "480x320", 256)},
      {"Original without video", Q(mftest::MakeMedia("batch-sound.m4a", "-f lavfi -i sine=duration=1 -c:a aac")), 0,
       "29.97 fps", false, 10, job("1.3333", "30000/1001", "480x320", 600)},
      {"Original from pixels shown at 16:9",
       clip("batch-pal-wide.mp4", "testsrc=size=720x576:rate=25:duration=1,setsar=64/45"), 0, "23.975 fps", false, 0,
       job("1.7778", "24000/1001", "480x320", 1)},
      {"16:9", pal, 2, "14.985 fps", false, 5, job("16:9", "15000/1001", "480x320", 256)},
      {"letterbox", Q(ShortClip()), 0, "25.0 fps", true, 5, job("1.5", "25", "426x320", 256, {0, 0, 26, 28})},
      // The iPhone shows 30 pictures a second at most.
      {"Auto from 50 fps", clip("batch-pal-50.mp4", "testsrc=size=720x576:rate=50:duration=1"), 0, "Auto", false, 5,
       job("1.25", "25", "480x320", 256)},
  };
  TMainWindow& form = StartWithOutputFolder();
  QString letterboxed;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    form.FileList.Clear();
    AddFiles({c.Input});
    form.ComboAspectRatio.setCurrentIndex(c.Aspect);
    const int rate = form.ComboVideoFramerate.findText(c.FrameRate);
    ASSERT_GE(rate, 0);
    form.ComboVideoFramerate.setCurrentIndex(rate);
    form.ComboLetterBox.setCurrentIndex(c.LetterBox ? 1 : 0);
    form.VolumeSlider.setValue(c.Volume);

    // The job the batch would give the row, prepared in a component of the test's.
    form.BatchRowOfFile = {0};
    TMediaConverter converter;
    converter.LoadCodecLibraries({}, true);
    TRunFiles run;
    const TPreparedFileJob prepared = form.BatchPreparation()(converter, 0, run);
    ASSERT_GE(prepared.Index, 0) << prepared.Error;
    // The task keeps the record it was given.
    const TOutputOptions made = converter.Tasks.Items(prepared.Index)->OutputOptions;
    converter.DropAllTasks();
    form.ButtonConvert.click();
    EXPECT_EQ(made.FrameAspectRatio, c.Expected.FrameAspectRatio);
    EXPECT_EQ(made.FrameRate, c.Expected.FrameRate);
    EXPECT_EQ(made.FrameSize, c.Expected.FrameSize);
    EXPECT_EQ(made.AudioVolume, c.Expected.AudioVolume);
    const auto pads = [](const TOutputOptions& o) {
      return std::vector<int32_t>{o.PadTop, o.PadBottom, o.PadLeft, o.PadRight};
    };
    EXPECT_EQ(pads(made), pads(c.Expected));
    ASSERT_TRUE(WaitForBatchEnd());
    EXPECT_EQ(Column(SubItemProgress), QStringList({"Done"}));
    if (c.LetterBox) letterboxed = form.FileList.OutputFile(0);
  }
  // The letterboxed picture fills the profile's frame, at the chosen rate.
  const mftest::TProbe probe = mftest::Probe(letterboxed.toStdString());
  ASSERT_TRUE(probe.Ok) << letterboxed.toStdString();
  const auto& video = probe.StreamOf("video");
  EXPECT_EQ(mftest::IntField(video, "width"), 480);
  EXPECT_EQ(mftest::IntField(video, "height"), 320);
  EXPECT_EQ(video.count("r_frame_rate") ? video.at("r_frame_rate") : "", "25/1");
}

// The colour at a label's picture's centre: 'r', 'g', 'b', or '?' while it shows none clearly.
char PictureColour(const QLabel& label) {
  const QPixmap pixmap = label.pixmap();
  if (pixmap.isNull()) return '?';
  const QColor c = pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
  if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return 'r';
  if (c.green() > 100 && c.red() < 80 && c.blue() < 80) return 'g';
  if (c.blue() > 180 && c.red() < 80 && c.green() < 80) return 'b';
  return '?';
}

// "Start and End" on a row: the pictures at the times typed, a part the file cannot give named
// and refused, the part taken into the row (its length in the "Duration" cell, the tooltip)
// and converted.
TEST_F(TBatchTest, TheStartAndEndWindowCutsTheRowsFile) {
  const QString film = Input(mftest::MakeMedia("batch-rgb.mp4",
                                               "-f lavfi -i color=c=red:s=160x120:r=25:d=2 -f lavfi -i "
                                               "color=c=green:s=160x120:r=25:d=2 -f lavfi -i "
                                               "color=c=blue:s=160x120:r=25:d=2 -f lavfi -i sine=duration=6 "
                                               "-filter_complex [0][1][2]concat=n=3[v] -map [v] -map 3 "
                                               "-c:v mpeg4 -c:a aac"),
                             "rgb.mp4");
  TMainWindow& form = StartWithOutputFolder();
  AddFiles({film});
  form.FileList.SelectRow(0);
  form.EditPartAction.trigger();
  ASSERT_TRUE(form.PartEditorWindow);
  TPartEditor& editor = *form.PartEditorWindow;
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.DurationLabel.text(), "Duration: 0:00:06.0");
  QPushButton* ok = editor.Buttons.button(QDialogButtonBox::Ok);

  const struct {
    const char* Start;
    const char* End;
    const char* Problem;  // empty: taken
  } typed[] = {
      {"abc", "", "'abc' is not a time: write seconds (90), m:ss (1:30) or h:mm:ss.fff (0:01:30.5)"},
      {"3", "1", "The end (0:01) is not after the start (0:03)"},
      {"7", "", "The start (0:07) is past the end of the file (0:06)"},
      {"2.5", "5", ""},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(std::string(t.Start) + " to " + t.End);
    editor.StartEdit.setText(t.Start);
    editor.EndEdit.setText(t.End);
    EXPECT_EQ(editor.ProblemLabel.text(), t.Problem);
    EXPECT_EQ(ok->isEnabled(), *t.Problem == '\0');
  }
  // The frames at 2.5 s and just before 5 s: green, then blue.
  EXPECT_TRUE(QTest::qWaitFor([&] { return PictureColour(editor.StartPicture) == 'g'; }, 20000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return PictureColour(editor.EndPicture) == 'b'; }, 20000));
  ok->click();
  EXPECT_EQ(form.FileList.RowPart(0), (TFilePart{2500000, 5000000, false}));
  EXPECT_EQ(form.FileList.SubItem(0, SubItemDuration), "00:00:02");
  EXPECT_TRUE(RowNote(0).contains("Part: 0:02.5 to 0:05")) << RowNote(0).toStdString();

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done"}));
  const mftest::TProbe probe = mftest::Probe(form.FileList.OutputFile(0).toStdString());
  ASSERT_TRUE(probe.Ok);
  EXPECT_NEAR(probe.Duration(), 2.5, 0.15);
}

// The audio tracks chosen in the additional options reach the output: ffprobe reads back the
// languages of the tracks the file kept, in their order.
TEST_F(TBatchTest, TheAudioTracksChosenInTheOptionsReachTheOutput) {
  const QString film =
      Input(mftest::MakeMedia("batch-two-languages.mkv",
                              "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 -f lavfi -i "
                              "sine=duration=1 -f lavfi -i sine=frequency=880:duration=1 -map 0 -map 1 "
                              "-map 2 -c:v mpeg4 -c:a aac -metadata:s:a:0 language=eng "
                              "-metadata:s:a:1 language=fra -disposition:a:0 default "
                              "-disposition:a:1 0"),
            "languages.mkv");
  const struct {
    const char* Name;
    TAudioTracks::TRule Choice;
    const char* Languages;
    std::vector<std::string> Kept;
  } cases[] = {
      {"the default one", TAudioTracks::DefaultTrack, "", {"eng"}},
      {"one language, as two letters", TAudioTracks::OfLanguages, "fr", {"fra"}},
      {"languages in the order asked", TAudioTracks::OfLanguages, "fra, eng", {"fra", "eng"}},
      {"all", TAudioTracks::All, "", {"eng", "fra"}},
  };
  TMainWindow& form = StartWithOutputFolder();
  Options().CheckBoxOverWrite.setChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    form.FileList.Clear();
    AddFiles({film});
    Options().SetAudioTracks(c.Choice, c.Languages);
    form.ButtonConvert.click();
    ASSERT_TRUE(WaitForBatchEnd());
    ASSERT_EQ(Column(SubItemProgress), QStringList({"Done"}));
    const mftest::TProbe probe = mftest::Probe(form.FileList.OutputFile(0).toStdString());
    ASSERT_TRUE(probe.Ok);
    std::vector<std::string> kept;
    for (const auto& stream : probe.Streams)
      if (stream.count("codec_type") && stream.at("codec_type") == "audio")
        kept.push_back(stream.count("tags_language") ? stream.at("tags_language") : "");
    EXPECT_EQ(kept, c.Kept);
  }
}

// "Copy streams that already fit" reaches the request: a film that already is what the
// profile makes is copied and its row says so; unticked, the film is encoded and the row says
// "Done".
TEST_F(TBatchTest, TheCopyChoiceReachesTheRequestAndTheRowSaysWhatWasCopied) {
  const QString film = Input(mftest::MakeMedia("batch-h264.mkv",
                                               "-f lavfi -i testsrc2=size=160x120:rate=25:duration=1 -f lavfi -i "
                                               "sine=duration=1:sample_rate=48000 -ac 2 -c:v libx264 -preset "
                                               "ultrafast -pix_fmt yuv420p -c:a aac"),
                             "h264.mkv");
  TMainWindow& form = StartWithOutputFolder();
  Options().CheckBoxOverWrite.setChecked(true);
  form.ComboOutputFormat.setCurrentIndex(
      form.ComboOutputFormat.findText("MP4 - H.264 + AAC, Plays Everywhere (*.mp4)"));
  EXPECT_TRUE(Options().CheckBoxCopyStreams.isChecked()) << "copying is the default";
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "copied" : "encoded");
    Options().CheckBoxCopyStreams.setChecked(copy);
    std::string refused;
    EXPECT_EQ(form.BatchRequest(refused).CopyWhenFits, copy);
    form.FileList.Clear();
    AddFiles({film});
    form.ButtonConvert.click();
    ASSERT_TRUE(WaitForBatchEnd());
    EXPECT_EQ(Column(SubItemProgress), QStringList({copy ? "Done (video and audio copied)" : "Done"}));
    EXPECT_EQ(mftest::Probe(form.FileList.OutputFile(0).toStdString()).StreamOf("video").at("codec_name"), "h264");
  }
}

// A row that cannot be converted is marked and the batch goes on; when it is the last row,
// the batch ends there.
TEST_F(TBatchTest, RowsThatCannotBeSetUpFailAndTheNextRowConverts) {
  TMainWindow& form = StartWithOutputFolder();
  Options().CheckBoxOverWrite.setChecked(true);
  // The output name of the first row is a folder: its output cannot be created.
  ASSERT_TRUE(QDir(Out.path()).mkdir("bad.mp4"));
  AddFiles({Input(AviClip(), "bad.avi"), Input(AviClip(), "good.avi"),
            Q(mftest::MakeTextFile("batch-notes.txt", "not a media file\n"))});
  ASSERT_EQ(Column(SubItemProgress), QStringList({"", "", "Error"}));
  // The intake leaves a file it cannot read out of the batch; checked again by hand, it fails.
  ASSERT_FALSE(form.FileList.Checked(2));
  form.FileList.SetChecked(2, true);

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());

  EXPECT_EQ(Column(SubItemProgress), QStringList({"Fail", "Done", "Error"}));
  EXPECT_EQ(MessageTexts(), QStringList({Finished("2 failures", "1 file converted, 2 failed")}));
  EXPECT_TRUE(QFileInfo(QDir(Out.path()).filePath("bad.mp4")).isDir());
  ExpectIPhoneOutput(QDir(Out.path()).filePath("good.mp4"), 1.0);
  ExpectInputsEnabled(form, true);
}

// A choice the encoder cannot take fails its row; the reason is there when the pointer rests
// on the row, above what the file holds, and goes once the row converts.
TEST_F(TBatchTest, AFailedRowShowsItsReasonUntilItConverts) {
  TMainWindow& form = StartWithOutputFolder();
  form.ComboOutputFormat.setCurrentIndex(form.ComboOutputFormat.findText("MP3 - Mpeg Layer3 Audio (*.mp3)"));
  form.ComboSamplingRate.setCurrentIndex(form.ComboSamplingRate.findText("54000 Hz"));
  AddFiles({Input(AviClip(), "first.avi"), Input(AviClip(), "second.avi")});
  form.FileList.SetChecked(1, false);
  const auto toolTip = [&](int row, int column) {
    return form.FileList.model()->data(form.FileList.model()->index(row, column), Qt::ToolTipRole).toString();
  };

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  ASSERT_EQ(Column(SubItemProgress), QStringList({"Fail", ""}));
  const QString holds = QStringLiteral("1 video (mpeg4), 1 audio");
  EXPECT_TRUE(toolTip(0, 1 + SubItemProgress).endsWith("not 54000 Hz\n" + holds))
      << toolTip(0, 1 + SubItemProgress).toStdString();
  EXPECT_TRUE(toolTip(0, 0).startsWith(form.FileList.Caption(0) + "\n"));
  EXPECT_TRUE(toolTip(0, 0).endsWith("not 54000 Hz\n" + holds));
  EXPECT_EQ(toolTip(1, 1 + SubItemProgress), holds);
  EXPECT_TRUE(OutputFiles().isEmpty());

  form.ComboSamplingRate.setCurrentIndex(form.ComboSamplingRate.findText("48000 Hz"));
  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", ""}));
  EXPECT_EQ(toolTip(0, 1 + SubItemProgress), holds);
  // The name's tooltip says what came out instead.
  const QString output = QDir(Out.path()).filePath("first.mp3");
  EXPECT_TRUE(toolTip(0, 0).startsWith(form.FileList.Caption(0) + "\nConverted to " + output + ": "))
      << toolTip(0, 0).toStdString();
  EXPECT_TRUE(toolTip(0, 0).endsWith("\n" + holds));
  EXPECT_FALSE(toolTip(0, 0).contains("54000"));
}

// A row whose job cannot be assembled (a bit-rate caption that is no number) is told about,
// left unmarked, and its registered task is dropped; the batch goes on and ends once.
TEST_F(TBatchTest, APreparationErrorIsToldAndTheBatchGoesOn) {
  TMainWindow& form = StartWithOutputFolder();
  AddFiles({Q(ShortClip()), Q(AviClip())});
  form.ComboAudioBitrate.addItem("many Kbps");
  form.ComboAudioBitrate.setCurrentIndex(form.ComboAudioBitrate.count() - 1);

  form.ButtonConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());

  EXPECT_EQ(MessageTexts(), QStringList({"Fail to add file to list!", "Fail to add file to list!",
                                         Finished("2 failures", "0 files converted, 2 failed")}));
  EXPECT_EQ(Column(SubItemProgress), QStringList({"", ""}));
  EXPECT_TRUE(OutputFiles().isEmpty());
  ExpectInputsEnabled(form, true);
}

// The desktop hears of a batch: its progress on the task bar, the system kept awake while it
// runs, and when it ended behind other windows, a notification with its counts. A stopped
// batch lets go of both and notifies no one.
TEST_F(TBatchTest, TheDesktopFollowsTheBatch) {
  const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  TDesktopServices services(bus, bus);
  ASSERT_TRUE(services.OfferNotifications() && services.OfferLogind());
  TLauncherListener launcher;
  ASSERT_TRUE(launcher.Listen(services.SessionSide.Bus()));
  TMainWindow& form = StartWithOutputFolder();
  form.Converter.SetProgressInterval(100);
  Options().SetSimultaneousConversions(1);
  QWidget otherWindow;
  otherWindow.show();
  otherWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
  ASSERT_FALSE(form.isActiveWindow());
  AddFiles({Q(ShortClip()), Q(AviClip())});

  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return services.Logind.Locks() == 1; }, 5000));
  EXPECT_EQ(services.Logind.Calls[0].What, "sleep");
  EXPECT_EQ(services.Logind.Calls[0].Mode, "block");
  ASSERT_TRUE(WaitForBatchEnd());
  ASSERT_TRUE(QTest::qWaitFor([&] { return services.Notifications.Calls.size() == 1; }, 5000));
  EXPECT_EQ(services.Notifications.Calls[0].Summary, "All Conversions Completed");
  EXPECT_EQ(services.Notifications.Calls[0].Body, "2 files converted");
  EXPECT_TRUE(QTest::qWaitFor([&] { return services.Logind.Released(0); }, 5000));
  // From the window's own connection: only its messages keep their order.
  TLauncherListener::SendMarker(QDBusConnection::sessionBus());
  ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.Markers == 1; }, 5000));
  ASSERT_GE(launcher.Updates.size(), 2u);
  EXPECT_TRUE(launcher.Updates.front().Properties.value("progress-visible").toBool());
  EXPECT_EQ(launcher.Updates.front().AppUri, "application://io.github.marrowfin.Marrowfin.desktop");
  EXPECT_FALSE(launcher.Updates.back().Properties.value("progress-visible").toBool());

  // Stopped, in front of the user.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.FileList.Clear();
  AddFiles({Q(LongClip())});
  Prompt.ConfirmationAnswer = true;
  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return services.Logind.Locks() == 2; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.FileList.SubItem(0, SubItemProgress).endsWith('%'); }, 60000));
  form.ButtonStopConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_TRUE(QTest::qWaitFor([&] { return services.Logind.Released(1); }, 5000));
  TLauncherListener::SendMarker(QDBusConnection::sessionBus());
  ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.Markers == 2; }, 5000));
  EXPECT_FALSE(launcher.Updates.back().Properties.value("progress-visible").toBool());
  EXPECT_EQ(services.Notifications.Calls.size(), 1u);
}

// "When done": after a batch that ended on its own, a count-down the user may cancel, then
// logind's Suspend or PowerOff without asking for a password, once its Can... said yes; any
// refusal is said in words. The completion message follows unless the window closed.
TEST_F(TBatchTest, WhenDoneActsOnlyOnABatchThatEndedOnItsOwn) {
  const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  TDesktopServices services(bus, bus);
  ASSERT_TRUE(services.OfferLogind());
  TLogindService& logind = services.Logind;
  struct TCase {
    const char* Name;
    TWhenDone Action;
    QString CanAnswer;
    bool RunsOut;     // the count-down is not cancelled
    bool RefuseCall;  // logind refuses Suspend or PowerOff itself
    QStringList Asked;
    std::vector<std::pair<QString, bool>> Actions;
    QString Refusal;  // the start of the message saying why nothing happened
  };
  const QString suspendRefused = QStringLiteral("The computer cannot be suspended: ");
  const TCase cases[] = {
      {"nothing", TWhenDone::Nothing, "yes", true, false, {}, {}, {}},
      {"suspend", TWhenDone::Suspend, "yes", true, false, {"CanSuspend"}, {{"Suspend", false}}, {}},
      {"power off", TWhenDone::PowerOff, "yes", true, false, {"CanPowerOff"}, {{"PowerOff", false}}, {}},
      {"cancelled", TWhenDone::PowerOff, "yes", false, false, {}, {}, {}},
      {"needs a password",
       TWhenDone::Suspend,
       "challenge",
       true,
       false,
       {"CanSuspend"},
       {},
       suspendRefused + "the system does not allow it (the login manager says \"challenge\")."},
      {"refused",
       TWhenDone::Suspend,
       "yes",
       true,
       true,
       {"CanSuspend"},
       {{"Suspend", false}},
       suspendRefused + "the system refused (Operation not permitted)."},
  };
  const QString clip = Q(ShortClip());
  TMainWindow& form = StartWithOutputFolder();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    logind.CanAnswer = c.CanAnswer;
    logind.RefuseActions = c.RefuseCall;
    logind.Asked.clear();
    logind.Actions.clear();
    Prompt.Messages.clear();
    Prompt.CountDowns.clear();
    Prompt.CountDownRunsOut = c.RunsOut;
    Options().SetWhenDone(c.Action);
    QTemporaryDir out;
    form.EditOutputFolder.setText(out.path());
    form.FileList.Clear();
    AddFiles({clip});
    form.ButtonConvert.click();
    ASSERT_TRUE(WaitForBatchEnd());
    if (!c.Refusal.isEmpty())
      ASSERT_TRUE(QTest::qWaitFor([&] { return Prompt.Messages.size() == 3; }, 5000));
    else
      QTest::qWait(300);  // a call or a message that should not come would come now
    EXPECT_EQ(logind.Asked, c.Asked);
    EXPECT_EQ(logind.Actions, c.Actions);
    const bool countsDown = c.Action == TWhenDone::Suspend || c.Action == TWhenDone::PowerOff;
    EXPECT_EQ(Prompt.CountDowns, countsDown ? std::vector<int>{30} : std::vector<int>{});
    QStringList expected;
    if (countsDown)
      expected << "All Conversions Completed\nThe computer will be " +
                      QString(c.Action == TWhenDone::Suspend ? "suspended" : "powered off") + " in %1 s.";
    expected << Completed("1 file converted");
    if (!c.Refusal.isEmpty()) expected << c.Refusal;
    EXPECT_EQ(MessageTexts(), expected);
    ExpectInputsEnabled(form, true);
    EXPECT_TRUE(form.isVisible());
  }

  // Stopped: nothing is done, nothing is asked.
  Options().SetWhenDone(TWhenDone::PowerOff);
  logind.CanAnswer = "yes";
  logind.Asked.clear();
  logind.Actions.clear();
  Prompt.CountDowns.clear();
  form.Converter.SetProgressInterval(100);
  form.EditOutputFolder.setText(Out.path());
  form.FileList.Clear();
  AddFiles({Q(LongClip())});
  Prompt.ConfirmationAnswer = true;
  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.FileList.SubItem(0, SubItemProgress).endsWith('%'); }, 60000))
      << MessageTexts().join("|").toStdString();
  form.ButtonStopConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  QTest::qWait(300);
  EXPECT_TRUE(Prompt.CountDowns.empty());
  EXPECT_TRUE(logind.Asked.isEmpty());
  EXPECT_TRUE(logind.Actions.empty());

  // Closing the program: the window closes as the user closes it, the settings saved.
  Options().SetWhenDone(TWhenDone::CloseProgram);
  form.FileList.Clear();
  AddFiles({clip});
  Prompt.Messages.clear();
  // Closing ends the application's event loop, so the batch runs inside one.
  QTimer::singleShot(0, &form, [&form] { form.ButtonConvert.click(); });
  QTimer::singleShot(120000, qApp, [] { QCoreApplication::exit(99); });  // should the program stay
  EXPECT_EQ(QApplication::exec(), 0);
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(MessageTexts(), QStringList{});
  QSettings stored(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Batch/When Done").toString(), "close");
}

// Stop suspends the conversion while it asks. No: it goes on where it was. Yes: the row is
// marked "Stopped", the rest of the batch is dropped and no completion message follows.
TEST_F(TBatchTest, StopAsksAndResumesOrAborts) {
  struct TCase {
    bool Answer;
    QStringList Progress;
    QStringList Messages;
  };
  const QString question = QStringLiteral("Stop all conversions?");
  const TCase cases[] = {
      {false, {"Done", "Done"}, {question, Completed("2 files converted")}},
      {true, {"Stopped", ""}, {question}},
  };
  const QString longClip = Q(LongClip());
  const QString shortClip = Q(ShortClip());
  TMainWindow& form = StartWithOutputFolder();
  form.Converter.SetProgressInterval(100);
  // One row at a time: the second row waits behind the question.
  Options().SetSimultaneousConversions(1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answer ? "Yes" : "No");
    QTemporaryDir out;
    form.EditOutputFolder.setText(out.path());
    form.FileList.Clear();
    AddFiles({longClip, shortClip});
    Prompt.Messages.clear();
    Prompt.ConfirmationAnswer = c.Answer;
    bool pausedWhileAsked = false;
    int startedWhileAsked = 0;
    Prompt.DuringConfirmation = [&] {
      // The question runs the window's events: the batch would show a second row starting.
      QTest::qWait(300);
      const TFFmpeg* task = form.Converter.Tasks.Items(0);
      pausedWhileAsked = task && task->Paused();
      startedWhileAsked = form.RowsStarted;
    };

    form.ButtonConvert.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.FileList.SubItem(0, SubItemProgress).endsWith('%'); }, 60000))
        << "no progress report while converting";
    ASSERT_TRUE(form.Converting);
    form.ButtonStopSmall.click();

    EXPECT_TRUE(pausedWhileAsked);
    EXPECT_EQ(startedWhileAsked, 1) << "the batch goes on behind the question";
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_EQ(Prompt.Messages[0].Title, "Confirmation");
    if (c.Answer) {
      // At once: the window is back, the halted task finishes on its own thread.
      EXPECT_FALSE(form.Converting);
      ExpectInputsEnabled(form, true);
    } else {
      // Resuming is the runner's: a moment after the answer.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Converter.Tasks.Items(0)->Paused(); }, 10000));
      EXPECT_TRUE(form.Converting && form.BatchActive());
    }
    ASSERT_TRUE(WaitForBatchEnd());
    QTest::qWait(300);  // a late completion message would come now

    EXPECT_EQ(Column(SubItemProgress), c.Progress);
    EXPECT_EQ(MessageTexts(), c.Messages);
    const QString finalName = QDir(out.path()).filePath("batch-long.mp4");
    if (c.Answer) {
      // Kept beside, under a name that says where it stops, and the row's note names it.
      EXPECT_FALSE(QFile::exists(finalName));
      const QString kept = KeptFile(0, out.path(), "batch-long.mp4", "0:00:30");
      ASSERT_FALSE(kept.isEmpty()) << RowNote(0).toStdString();
      const mftest::TProbe probe = mftest::Probe(kept.toStdString());
      ASSERT_TRUE(probe.Ok) << "a stopped output is still closed properly";
      EXPECT_LT(probe.Duration(), 29.0);
    } else {
      const mftest::TProbe probe = mftest::Probe(finalName.toStdString());
      ASSERT_TRUE(probe.Ok);
      EXPECT_NEAR(probe.Duration(), 30.0, 0.3);
      EXPECT_EQ(RowNote(0), "");
    }
    Prompt.DuringConfirmation = nullptr;
  }
}

// Two rows at once: the first two checked rows start together, in list order; Stop pauses
// both, asks once, and aborts both; the row behind them never starts.
TEST_F(TBatchTest, SeveralRowsAtOnceStopTogether) {
  TMainWindow& form = StartWithOutputFolder();
  Options().SetSimultaneousConversions(2);
  AddFiles({Input(LongClip(), "first.mp4"), Input(ShortClip(), "unchecked.mp4"), Input(LongClip(), "second.mp4"),
            Input(ShortClip(), "third.mp4")});
  form.FileList.SetChecked(1, false);
  form.Converter.SetProgressInterval(100);
  Prompt.ConfirmationAnswer = true;
  int pausedWhileAsked = 0;
  Prompt.DuringConfirmation = [&] {
    // Suspending is the runner's: it comes a moment after the question opens.
    QTest::qWait(300);
    for (const TCustomMediaConverter* converter : {static_cast<TCustomMediaConverter*>(&form.Converter),
                                                   static_cast<TCustomMediaConverter*>(form.SlotConverters[1].get())}) {
      const TFFmpeg* task = converter->Tasks.Items(0);
      pausedWhileAsked += task && task->Paused();
    }
  };

  form.ButtonConvert.click();
  ASSERT_GE(form.SlotConverters.size(), 2u);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return form.FileList.SubItem(0, SubItemProgress).endsWith('%') &&
               form.FileList.SubItem(2, SubItemProgress).endsWith('%');
      },
      60000))
      << "the two rows do not convert together";
  EXPECT_EQ(form.FileList.SubItem(3, SubItemProgress), "") << "a third row started beside two";
  EXPECT_TRUE(form.StatusPanelText(0).startsWith("2 converting, 0 of 3 done")) << form.StatusPanelText(0).toStdString();
  form.ButtonStopConvert.click();
  EXPECT_EQ(pausedWhileAsked, 2);
  EXPECT_FALSE(form.Converting);

  ASSERT_TRUE(WaitForBatchEnd());
  QTest::qWait(300);  // a late completion message would come now
  EXPECT_EQ(Column(SubItemProgress), QStringList({"Stopped", "", "Stopped", ""}));
  EXPECT_EQ(MessageTexts(), QStringList({"Stop all conversions?"}));
  for (const auto& [row, name] : {std::pair<int, const char*>{0, "first.mp4"}, {2, "second.mp4"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(QFile::exists(QDir(Out.path()).filePath(name)));
    const QString kept = KeptFile(row, Out.path(), name, "0:00:30");
    ASSERT_FALSE(kept.isEmpty()) << RowNote(row).toStdString();
    EXPECT_TRUE(mftest::Probe(kept.toStdString()).Ok) << "a stopped output is still closed properly";
  }
  Prompt.DuringConfirmation = nullptr;
}

// A batch of two at a time ends once, after its last row; every row is done; and the
// window's thread keeps answering while the rows report: a timer of 2 ms is never held up
// for long by the batch's work on that thread.
TEST_F(TBatchTest, TwoAtATimeToTheEndWithTheWindowFluid) {
  TMainWindow& form = StartWithOutputFolder();
  Options().SetSimultaneousConversions(2);
  AddFiles({Input(ShortClip(), "a.mp4"), Input(AviClip(), "b.avi"), Input(ShortClip(), "c.mp4"),
            Input(AviClip(), "d.avi"), Input(ShortClip(), "e.mp4")});
  // The conversions yield to this thread at once (their codec threads inherit it): what holds
  // the timer up is then the batch's own work on the window's thread.
  form.Converter.ThreadPriority = tpIdle;
  form.Converter.SetProgressInterval(100);

  int mostAtOnce = 0;
  std::vector<qint64> gapsUs;
  QElapsedTimer sinceTick;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  // A tick a millisecond: a short batch still gives the percentile enough samples.
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    gapsUs.push_back(sinceTick.nsecsElapsed() / 1000);
    sinceTick.restart();
    mostAtOnce = std::max(mostAtOnce, static_cast<int>(form.RunningRows.size()));
  });
  form.ButtonConvert.click();
  sinceTick.start();
  ticker.start();
  // Events handled as they come: waiting in steps would itself hold the thread.
  QElapsedTimer limit;
  limit.start();
  while ((form.Converting || form.BatchActive()) && limit.elapsed() < 180000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ticker.stop();
  ASSERT_TRUE(WaitForBatchEnd());

  EXPECT_EQ(Column(SubItemProgress), QStringList({"Done", "Done", "Done", "Done", "Done"}));
  EXPECT_EQ(MessageTexts(), QStringList({Completed("5 files converted")}));
  EXPECT_EQ(mostAtOnce, 2);
  EXPECT_EQ(QDir(Out.path()).entryList(QDir::Files).size(), 5);
  // The 99th percentile: a rare gap is the scheduler's (two conversions share two cores with
  // this thread), a frequent one would be ours.
  ASSERT_GT(gapsUs.size(), 100u);
  std::sort(gapsUs.begin(), gapsUs.end());
  const qint64 p99 = gapsUs[gapsUs.size() * 99 / 100];
  std::printf("window timer over %zu ticks: 99th percentile gap %.1f ms, longest %.1f ms\n", gapsUs.size(),
              p99 / 1000.0, gapsUs.back() / 1000.0);
  EXPECT_LT(p99, 16000) << "the window's thread was held up";
}

// Time left: the row's from its own speed, the batch's from the media still to convert (the
// rows not started by their "Duration" cells) at the batch's speed; both go when it ends.
TEST_F(TBatchTest, RowsAndTheBatchShowTheirTimeLeft) {
  TMainWindow& form = StartWithOutputFolder();
  Options().SetSimultaneousConversions(1);
  form.ComboVideoCodec.setCurrentIndex(form.ComboVideoCodec.findText("H264"));  // slow enough to watch
  form.Converter.SetProgressInterval(100);
  AddFiles({Input(LongClip(), "long.mp4"), Input(LongClip(), "queued.mp4")});
  Prompt.ConfirmationAnswer = true;

  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusPanelText(0).startsWith("File 1 of 2"); }, 60000))
      << form.StatusPanelText(0).toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.FileList.SubItem(0, SubItemTimeLeft).isEmpty(); }, 60000))
      << "no time left while converting";
  const QRegularExpression clock(QStringLiteral("^\\d+:\\d\\d:\\d\\d$"));
  EXPECT_TRUE(clock.match(form.FileList.SubItem(0, SubItemTimeLeft)).hasMatch())
      << form.FileList.SubItem(0, SubItemTimeLeft).toStdString();
  const QRegularExpression batch(QStringLiteral("^File 1 of 2, (\\d+):(\\d\\d):(\\d\\d) left$"));
  const QRegularExpressionMatch left = batch.match(form.StatusPanelText(0));
  ASSERT_TRUE(left.hasMatch()) << form.StatusPanelText(0).toStdString();
  const QTime rowLeft = QTime::fromString(form.FileList.SubItem(0, SubItemTimeLeft), QStringLiteral("h:mm:ss"));
  const int batchSeconds = left.captured(1).toInt() * 3600 + left.captured(2).toInt() * 60 + left.captured(3).toInt();
  EXPECT_GT(batchSeconds, QTime(0, 0).secsTo(rowLeft)) << "the queued row counts too";
  EXPECT_EQ(form.FileList.SubItem(1, SubItemTimeLeft), "");

  form.ButtonStopConvert.click();
  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(form.FileList.SubItem(0, SubItemTimeLeft), "");
  EXPECT_EQ(form.StatusPanelText(0), "Ready");
}

// A stopped task reports its end later, from its own thread. When a new batch has started
// meanwhile, that late report belongs to no row of it: it must neither mark a row nor end the
// new batch's conversion.
TEST_F(TBatchTest, ReportsOfAStoppedBatchNeverReachTheNextOne) {
  TMainWindow& form = StartWithOutputFolder();
  form.Converter.SetProgressInterval(100);
  // One row at a time: the second row has not started when the first is stopped.
  Options().SetSimultaneousConversions(1);
  AddFiles({Q(LongClip()), Q(NtscClip())});
  Prompt.ConfirmationAnswer = true;
  form.ButtonConvert.click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.FileList.SubItem(0, SubItemProgress).endsWith('%'); }, 60000));
  form.ButtonStopConvert.click();
  // At once, before the stopped task's reports are delivered: only the second row.
  form.FileList.SetChecked(0, false);
  form.ButtonConvert.click();

  ASSERT_TRUE(WaitForBatchEnd());
  EXPECT_EQ(Column(SubItemProgress), QStringList({"", "Done"}));
  EXPECT_EQ(MessageTexts(), QStringList({"Stop all conversions?", Completed("1 file converted")}));
  ExpectIPhoneOutput(QDir(Out.path()).filePath("batch-c.mp4"), 2.0);
}

// Reports as a task's thread raises them; no conversion runs.
TEST_F(TBatchTest, ProgressReportsFillTheRowTheStatusBarAndTheBar) {
  struct TCase {
    const char* Name;
    int64_t CurrentMs, TotalMs;
    int Frame;
    int64_t Size;
    QString Cell, Frames;
    int BarMaximum, BarValue;  // a busy bar has maximum 0 and no value
    QString SizeText;
  };
  const TCase cases[] = {
      {"a quarter", 250, 1000, 42, 999, "25%", "42", 100, 25, "Written : 999 Bytes"},
      {"cut toward zero", 999, 1000, 43, 1234, "99%", "43", 100, 99, "Written : 1.2 kB"},
      {"past the total", 1500, 1000, -1, 999949, "100%", " ", 100, 100, "Written : 999.9 kB"},
      {"no total", 65000, 0, 7, 999950, "0:01:05", "7", 0, 0, "Written : 1.0 MB"},
      {"unknown total", 3723000, -1, 0, 12400000, "1:02:03", "0", 0, 0, "Written : 12.4 MB"},
      {"a total again", 500, 1000, 8, 3210000000, "50%", "8", 100, 50, "Written : 3.2 GB"},
      {"beyond 24.9 days", 2700000000, 3000000000, 9, 100, "90%", "9", 100, 90, "Written : 100 Bytes"},
  };
  TMainWindow& form = StartWithOutputFolder();
  form.FileList.AddRow("/media/a.avi");
  form.FileList.AddRow("/media/b.avi");
  // The batch's one file is row 1.
  form.BatchRowOfFile = {1};
  form.Converting = true;
  const TBatchRunner::TEvents events = form.BatchEvents();
  std::thread([&] { events.Started(0, "/out/b.mp4"); }).join();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::thread task([&] { events.Progress(0, {c.Frame, 25, c.CurrentMs, c.TotalMs, c.Size}); });
    task.join();
    EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), "") << "widgets written from the task's thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), c.Cell);
    EXPECT_EQ(form.FileList.SubItem(1, SubItemFrames), c.Frames);
    EXPECT_EQ(form.StatusPanelText(1), c.SizeText);
    EXPECT_EQ(form.BatchProgressBar.maximum(), c.BarMaximum);
    if (c.BarMaximum > 0) {
      EXPECT_EQ(form.BatchProgressBar.value(), c.BarValue);
    }
    EXPECT_EQ(form.FileList.SubItem(0, SubItemProgress), "");
    form.FileList.SetSubItem(1, SubItemProgress, "");
  }
}

// The runner raises progress under a component's Lock. The window's handlers return without
// the window's thread, which may be waiting for that Lock itself; the window then sees the
// reports in the order they were raised.
TEST_F(TBatchTest, ReportsNeverWaitForTheWindowAndArriveInOrder) {
  TMainWindow& form = StartWithOutputFolder();
  form.FileList.AddRow("/media/a.avi");
  form.BatchRowOfFile = {0};
  form.Converting = true;
  form.BatchProgressBar.setValue(60);
  const TBatchRunner::TEvents events = form.BatchEvents();
  auto task = std::async(std::launch::async, [&] {
    std::lock_guard<std::recursive_mutex> lock(form.Converter.Lock);
    events.Started(0, "/out/a.mp4");
    for (int ms = 0; ms <= 1000; ms += 10) events.Progress(0, {ms / 40, 25, ms, 1000, ms * 10});
    TFileEnd end;
    end.Outcome = TFileOutcome::Done;
    end.Output = "/out/a.mp4";
    events.Ended(0, end);
    events.Finished();
  });
  // This thread handles no event until the task has finished raising.
  const bool raisedAlone = task.wait_for(10s) == std::future_status::ready;
  // Had a handler waited, it is let go now: the test fails instead of hanging.
  while (task.wait_for(10ms) != std::future_status::ready) QCoreApplication::processEvents();
  ASSERT_TRUE(raisedAlone) << "a handler waited for the window's thread";

  QCoreApplication::processEvents();
  EXPECT_EQ(form.FileList.SubItem(0, SubItemProgress), "Done");
  EXPECT_EQ(form.FileList.SubItem(0, SubItemFrames), "25");
  EXPECT_FALSE(form.Converting);
  EXPECT_EQ(form.BatchProgressBar.value(), 0) << "the batch's end";
  EXPECT_EQ(MessageTexts(), QStringList({Completed("1 file converted")}));
}

// A batch of two at once, from the reports its converters raise: the status bar counts what
// the whole batch wrote and, at the end, what its outputs hold; a stopped row says what it
// kept; the final box names what went wrong, with Stop already off while it is open.
TEST_F(TBatchTest, TheBatchsTotalsAndAStoppedRowAreSaidPlainly) {
  TMainWindow& form = StartWithOutputFolder();
  const auto fileOf = [&](const char* name, int bytes) {
    QFile file(Out.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return file.fileName();
  };
  const QString done = fileOf("a.mp4", 300), kept = fileOf("b (stopped at 0-00-05).mp4", 200);
  form.FileList.AddRow("/media/a.avi");
  form.FileList.AddRow("/media/b.avi");
  form.BatchRowOfFile = {0, 1};
  form.BatchRows = 2;
  form.BatchSlotCount = 2;
  form.Converting = true;
  form.DisableControls();
  const TBatchRunner::TEvents events = form.BatchEvents();
  std::thread([&] {
    events.Started(0, Out.filePath("a.mp4").toStdString());
    events.Started(1, Out.filePath("b.mp4").toStdString());
    events.Progress(0, {10, 25, 1000, 2000, 400});
    events.Progress(1, {10, 25, 5000, 40000, 500});
  }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.StatusPanelText(1), "Written : 900 Bytes");
  EXPECT_EQ(form.StatusPanelText(0), "2 converting, 0 of 2 done");

  TFileEnd converted;
  converted.Outcome = TFileOutcome::Done;
  converted.Output = done.toStdString();
  std::thread([&] { events.Ended(0, converted); }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.StatusPanelText(1), "Written : 800 Bytes") << "the output as it was published, and the other's";
  EXPECT_EQ(form.StatusPanelText(0), "1 converting, 1 of 2 done");

  TFileEnd stopped;
  stopped.Outcome = TFileOutcome::Stopped;
  stopped.Output = Out.filePath("b.mp4").toStdString();
  stopped.KeptFile = kept.toStdString();
  stopped.StoppedAtMs = 5000;
  bool stopOffDuringBox = false;
  Prompt.DuringInformation = [&] {
    stopOffDuringBox =
        !form.ButtonStopConvert.isEnabled() && !form.ButtonStopSmall.isEnabled() && !form.StopAction.isEnabled();
  };
  std::thread([&] {
    events.Ended(1, stopped);
    events.Finished();
  }).join();
  QCoreApplication::processEvents();
  Prompt.DuringInformation = nullptr;
  EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), "Stopped");
  const QAbstractItemModel* model = form.FileList.model();
  EXPECT_EQ(model->data(model->index(1, 1 + SubItemProgress), Qt::ToolTipRole).toString(),
            "Stopped: 0:00:05 of 0:00:40 kept in b (stopped at 0-00-05).mp4");
  EXPECT_EQ(MessageTexts(), QStringList({Finished("1 file stopped", "1 file converted, 1 stopped")}));
  EXPECT_TRUE(stopOffDuringBox);
  EXPECT_EQ(form.StatusPanelText(1), "Total Size : 500 Bytes");
  ExpectInputsEnabled(form, true);
}

TEST(BatchTextsTest, TheEndAndAStoppedRowInWords) {
  EXPECT_EQ(BatchEndText(3, 0, 0), "All Conversions Completed\n3 files converted");
  EXPECT_EQ(BatchEndText(4, 1, 0), "Finished with 1 failure\n4 files converted, 1 failed");
  EXPECT_EQ(BatchEndText(0, 2, 3),
            "Finished with 2 failures and 3 files stopped\n0 files converted, 2 failed, 3 stopped");
  EXPECT_EQ(StoppedRowText("/out/a (stopped at 0-01-05).mp4", 65000, 3600000),
            "Stopped: 0:01:05 of 1:00:00 kept in a (stopped at 0-01-05).mp4");
  EXPECT_EQ(StoppedRowText("/out/a (stopped at 0-00-05).mp4", 5000, -1),
            "Stopped: 0:00:05 kept in a (stopped at 0-00-05).mp4");
  EXPECT_EQ(StoppedRowText("", 0, 40000), "Stopped at 0:00:00 of 0:00:40, nothing was kept");
  EXPECT_EQ(BatchStatusText(1, 1, 3, 2, 5, 46000), "File 3 of 5, 0:00:46 left");
  EXPECT_EQ(BatchStatusText(3, 2, 5, 3, 5, -1), "2 converting, 3 of 5 done");
}

// The batch's time left is never less than a converting row's: a batch that converted fast
// so far (a short row nearly done) still waits for its slow row.
TEST(BatchTextsTest, TheBatchsTimeLeftCoversEveryRowConverting) {
  const struct {
    const char* Name;
    std::vector<TRowPace> Converting;
    int64_t EndedMs, QueuedMs, ElapsedMs, Expected;
  } cases[] = {
      {"the slow row decides", {{9000, 10000, 10000}, {1000, 100000, 10000}}, 0, 0, 10000, 990000},
      {"the batch's speed decides", {{5000, 10000, 10000}}, 20000, 50000, 30000, 66000},
      {"too early to say", {{500, 10000, 500}}, 0, 0, 500, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(BatchTimeLeftMs(c.Converting, c.EndedMs, c.QueuedMs, c.ElapsedMs), c.Expected);
  }
}

}  // namespace
}  // namespace mf::test
