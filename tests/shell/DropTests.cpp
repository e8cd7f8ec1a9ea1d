// Files brought in without the add-files dialog: dropped on the list, from a chosen folder,
// named on the command line. All go through the intake of Add Files, and none adds a file
// the list holds already.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "MediaFixtures.h"
#include "ShellFixture.h"
#include "profiles/Catalogue.h"
#include "shell/FileIntake.h"

namespace mf::test {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QStringList Captions(const TFileListView& list) {
  QStringList captions;
  for (int row = 0; row < list.RowCount(); ++row) captions << list.Caption(row);
  return captions;
}

// A folder of media among other files, as a user's folder is:
//   a.wav  b.MP4  cover.jpg  notes.txt
//   Sub/c.avi  Sub/deeper/D.WAV  Sub/deeper/up -> the folder itself  Sub/empty/
//   z.Avi
// Only the media files count, in name order whatever their case, each folder read where its
// name falls; the link back up is not followed (it would read the tree again, or forever).
class TDropTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    ASSERT_TRUE(Root.isValid());
    const std::string video =
        mftest::MakeMedia("drop-video.avi", "-f lavfi -i testsrc=size=160x120:rate=10:duration=1 -c:v mpeg4");
    const std::string sound = mftest::MakeMedia("drop-sound.wav", "-f lavfi -i sine=duration=1");
    const std::string notes = mftest::MakeTextFile("drop-notes.txt", "not a media file\n");
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("Sub/deeper")));
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("Sub/empty")));
    for (const auto& [fixture, name] :
         std::initializer_list<std::pair<std::string, const char*>>{{sound, "a.wav"},
                                                                    {video, "b.MP4"},
                                                                    {notes, "cover.jpg"},
                                                                    {notes, "notes.txt"},
                                                                    {video, "Sub/c.avi"},
                                                                    {sound, "Sub/deeper/D.WAV"},
                                                                    {video, "z.Avi"}})
      ASSERT_TRUE(QFile::copy(Q(fixture), Path(name))) << name;
    ASSERT_TRUE(QFile::link(Root.path(), Path("Sub/deeper/up")));
  }

  QString Path(const char* name) const { return Root.filePath(QString::fromLatin1(name)); }

  QStringList TreeMedia() const {
    return {Path("a.wav"), Path("b.MP4"), Path("Sub/c.avi"), Path("Sub/deeper/D.WAV"), Path("z.Avi")};
  }

  static std::unique_ptr<QMimeData> UrlData(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
  }
  static std::unique_ptr<QMimeData> FileData(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return UrlData(urls);
  }

  // A drag that enters the list and drops there, as the desktop delivers it. Returns whether
  // the list took the drop; its rows are added once the event loop has run.
  struct TDropResult {
    bool EnterAccepted = false;
    bool DropAccepted = false;
  };
  TDropResult Drop(const QMimeData& data) {
    QWidget* viewport = Form().FileList.viewport();
    const QPoint point = viewport->rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    QCoreApplication::processEvents();
    return {enter.isAccepted(), drop.isAccepted()};
  }

  QTemporaryDir Root;
};

TEST(DropTextTest, ExtensionsOfTheDialogFilter) {
  const QStringList all =
      ExtensionsFromDialogFilter(QString::fromLatin1(OpenDialogFilter().data(), OpenDialogFilter().size()));
  // Patterns after "; " count as well, and each extension comes once though many pairs repeat it.
  // Today's files too, this program's own outputs among them: Add Folder and drops take these.
  for (const char* extension : {"avi", "mp4",  "wav", "qt", "dat", "dif",  "au",   "mjpeg", "flv", "3gp", "wmv",
                                "mkv", "webm", "m4v", "ts", "mts", "m2ts", "flac", "opus",  "ogg", "mxf", "wv"})
    EXPECT_TRUE(all.contains(QString::fromLatin1(extension))) << extension;
  QStringList once = all;
  EXPECT_EQ(once.removeDuplicates(), 0);
  EXPECT_FALSE(all.contains(QStringLiteral("txt")));
  EXPECT_FALSE(all.contains(QStringLiteral("jpg")));

  EXPECT_EQ(ExtensionsFromDialogFilter(QStringLiteral("Movies (*.AVI)|*.AVI; *.Mov;movie*.x;*.*;*|All|*.avi|")),
            QStringList({"avi", "mov"}));
}

TEST(DropTextTest, CommandLinePathsAreAbsoluteAndClean) {
  struct TCase {
    const char* Argument;
    const char* Path;
  };
  const TCase cases[] = {
      {"clip.avi", "/work/in/clip.avi"},
      {"./folder/", "/work/in/folder"},
      {"../other/clip.avi", "/work/other/clip.avi"},
      {"/media/x/../y.mp4", "/media/y.mp4"},
      {"name with blanks.mp4", "/work/in/name with blanks.mp4"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Argument);
    EXPECT_EQ(PathsFromArguments({QString::fromUtf8(c.Argument)}, QStringLiteral("/work/in")),
              QStringList({QString::fromUtf8(c.Path)}));
  }
  EXPECT_TRUE(PathsFromArguments({QString()}, QStringLiteral("/work/in")).isEmpty());
}

TEST_F(TDropTest, ADroppedFolderAddsItsMediaFilesInNameOrderThroughTheIntake) {
  Start();
  TMainWindow& form = Form();
  const std::unique_ptr<QMimeData> data = FileData({Root.path()});

  const TDropResult result = Drop(*data);

  EXPECT_TRUE(result.EnterAccepted);
  EXPECT_TRUE(result.DropAccepted);
  ASSERT_EQ(Captions(form.FileList), TreeMedia());
  // The probe's cells, as Add Files writes them; every row checked.
  for (int row = 0; row < form.FileList.RowCount(); ++row) {
    SCOPED_TRACE(row);
    const bool video = form.FileList.Caption(row).endsWith(QStringLiteral("avi"), Qt::CaseInsensitive) ||
                       form.FileList.Caption(row).endsWith(QStringLiteral("mp4"), Qt::CaseInsensitive);
    EXPECT_EQ(form.FileList.SubItem(row, SubItemVideoSize), video ? "160x120" : " ");
    EXPECT_EQ(form.FileList.SubItem(row, SubItemDuration), "00:00:01");
    EXPECT_EQ(form.FileList.SubItem(row, SubItemOutput),
              QFileInfo(form.FileList.Caption(row)).completeBaseName() + "." + Q(form.OutputExtension()).toLower());
    EXPECT_EQ(form.FileList.SubItem(row, SubItemProgress), "");
    EXPECT_TRUE(form.FileList.Checked(row));
  }
  EXPECT_FALSE(form.AddingFiles);
  EXPECT_TRUE(Prompt.OpenDialogs.empty());
}

// A file dropped on its own is the user's choice: it gets its row, "Error" when the probe
// cannot read it, like a file chosen in the dialog. Several items keep the drop's order.
TEST_F(TDropTest, DroppedFilesAndFoldersKeepTheDropsOrderAndAnUnreadableFileIsAnErrorRow) {
  Start();
  TMainWindow& form = Form();
  const std::unique_ptr<QMimeData> data =
      FileData({Path("z.Avi"), Path("notes.txt"), Root.filePath(QStringLiteral("Sub/deeper"))});

  ASSERT_TRUE(Drop(*data).DropAccepted);

  ASSERT_EQ(Captions(form.FileList), QStringList({Path("z.Avi"), Path("notes.txt"), Path("Sub/deeper/D.WAV")}));
  EXPECT_EQ(form.FileList.SubItem(0, SubItemVideoSize), "160x120");
  EXPECT_EQ(form.FileList.SubItem(1, SubItemProgress), "Error");
  EXPECT_EQ(form.FileList.SubItem(2, SubItemProgress), "");
  // The row keeps what the probe found, which the conversion decides from; an unreadable
  // file says why from the start.
  const TSourceFacts& video = form.FileList.RowFacts(0);
  ASSERT_NE(video.FirstVideo(), nullptr);
  EXPECT_EQ(video.FirstVideo()->Width, 160);
  EXPECT_EQ(video.FirstVideo()->FrameRate, (TRatio{10, 1}));
  EXPECT_NEAR(video.DurationUs, 1000000, 100000);
  EXPECT_EQ(form.FileList.RowFacts(2).FirstVideo(), nullptr);
  ASSERT_NE(form.FileList.RowFacts(2).FirstAudio(), nullptr);
  const QAbstractItemModel* model = form.FileList.model();
  const QString reason = model->data(model->index(1, SubItemProgress + 1), Qt::ToolTipRole).toString();
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(form.FileList.RowFacts(1).Streams.empty());
}

TEST_F(TDropTest, OnlyLocalFilesAreTakenAndNothingWhileConverting) {
  Start();
  TMainWindow& form = Form();
  struct TCase {
    const char* Name;
    std::unique_ptr<QMimeData> Data;
    bool Converting;
  };
  auto text = std::make_unique<QMimeData>();
  text->setText(Path("a.wav"));
  TCase cases[] = {
      {"a web address", UrlData({QUrl(QStringLiteral("https://example.com/clip.mp4"))}), false},
      {"a local file with a web address",
       UrlData({QUrl::fromLocalFile(Path("a.wav")), QUrl(QStringLiteral("https://example.com/clip.mp4"))}), false},
      {"a remote file", UrlData({QUrl(QStringLiteral("sftp://host/clip.mp4"))}), false},
      {"a path as text", std::move(text), false},
      {"no data", std::make_unique<QMimeData>(), false},
      {"a local file while converting", FileData({Path("a.wav")}), true},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    form.Converting = c.Converting;
    const TDropResult result = Drop(*c.Data);
    form.Converting = false;
    EXPECT_FALSE(result.EnterAccepted);
    EXPECT_FALSE(result.DropAccepted);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.FileList.RowCount(), 0);
  }
}

TEST_F(TDropTest, AFileAlreadyListedIsNotAddedAgainAndTheStatusBarSaysHowMany) {
  Start();
  TMainWindow& form = Form();
  ASSERT_TRUE(QFile::link(Path("z.Avi"), Path("link-to-z.avi")));
  const std::unique_ptr<QMimeData> folder = FileData({Root.filePath(QStringLiteral("Sub"))});
  ASSERT_TRUE(Drop(*folder).DropAccepted);
  ASSERT_EQ(form.FileList.RowCount(), 2);
  EXPECT_EQ(form.StatusPanelText(0), "Ready");

  struct TStep {
    const char* Name;
    QStringList Paths;
    QStringList NewRows;
    const char* Status;
  };
  const TStep steps[] = {
      {"the same folder again", {Root.filePath(QStringLiteral("Sub"))}, {}, "2 files were already in the list"},
      // Another spelling of a listed file, a link to a new one and the new one itself: the
      // link is the file it points to, so only one of the two is added.
      {"one file by another spelling, a new file twice",
       {Root.filePath(QStringLiteral("Sub/deeper/../c.avi")), Path("link-to-z.avi"), Path("z.Avi")},
       {Path("link-to-z.avi")},
       "2 files were already in the list"},
      {"the link's target through the tree's own link back up",
       {Root.filePath(QStringLiteral("Sub/deeper/up/z.Avi"))},
       {},
       "1 file was already in the list"},
      {"only new files", {Path("a.wav")}, {Path("a.wav")}, "Ready"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    const QStringList before = Captions(form.FileList);
    const std::unique_ptr<QMimeData> data = FileData(step.Paths);
    ASSERT_TRUE(Drop(*data).DropAccepted);
    EXPECT_EQ(Captions(form.FileList), before + step.NewRows);
    EXPECT_EQ(form.StatusPanelText(0), step.Status);
  }

  // Add Files leaves out listed files the same way.
  Prompt.FilesToOpen = {Path("a.wav"), Path("b.MP4")};
  form.ButtonAddFile.click();
  EXPECT_EQ(form.FileList.Caption(form.FileList.RowCount() - 1), Path("b.MP4"));
  EXPECT_EQ(form.StatusPanelText(0), "1 file was already in the list");
  EXPECT_EQ(form.FileList.RowCount(), 5);
}

TEST_F(TDropTest, AddFolderAddsTheChosenFoldersMediaFiles) {
  Start();
  TMainWindow& form = Form();
  // Beside Add Files, in the menu and on the tool bar.
  const QList<QAction*> fileMenu = form.FileMenu.actions();
  ASSERT_EQ(fileMenu.indexOf(&form.AddFolderAction), fileMenu.indexOf(&form.AddFilesAction) + 1);
  EXPECT_EQ(form.AddFolderAction.text(), QStringLiteral("Add Folder\u2026"));
  EXPECT_EQ(form.ToolLayout.indexOf(&form.ButtonAddFolder), form.ToolLayout.indexOf(&form.ButtonAddFile) + 1);
  EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("ButtonAddFolder")), &form.ButtonAddFolder);

  Prompt.FolderAnswers = {Root.path(), QString(), Root.filePath(QStringLiteral("Sub/empty"))};
  form.ButtonAddFolder.click();
  EXPECT_EQ(Captions(form.FileList), TreeMedia());

  // Cancel adds nothing; the picker starts where the user left it.
  form.AddFolderAction.trigger();
  EXPECT_EQ(form.FileList.RowCount(), 5);
  ASSERT_EQ(Prompt.PickerStarts.size(), 2u);
  EXPECT_EQ(Prompt.PickerStarts[1].Folder, Root.path());
  EXPECT_TRUE(Prompt.PickerStarts[1].DirectoriesOnly);

  // A folder without media files says so.
  form.ButtonAddFolder.click();
  EXPECT_EQ(form.FileList.RowCount(), 5);
  EXPECT_EQ(form.StatusPanelText(0), "No video or audio files were found");

  // Refused while converting, before the picker is shown.
  form.Converting = true;
  form.ButtonAddFolder.click();
  form.Converting = false;
  EXPECT_EQ(Prompt.PickerStarts.size(), 3u);
  EXPECT_TRUE(Prompt.Messages.empty());
  EXPECT_FALSE(form.AddingFiles);
}

TEST_F(TDropTest, FilesNamedOnTheCommandLineAreAddedOnceTheEventLoopRuns) {
  Start();
  TMainWindow& form = Form();

  QueueStartupPaths(
      form, {QStringLiteral("z.Avi"), QStringLiteral("./Sub/"), QStringLiteral("missing.mp4"), QStringLiteral("z.Avi")},
      Root.path());

  EXPECT_EQ(form.FileList.RowCount(), 0) << "added before the window runs";
  ASSERT_TRUE(QTest::qWaitFor([&form] { return form.FileList.RowCount() == 4; }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(Captions(form.FileList),
            QStringList({Path("z.Avi"), Path("Sub/c.avi"), Path("Sub/deeper/D.WAV"), Path("missing.mp4")}));
  EXPECT_EQ(form.FileList.SubItem(0, SubItemVideoSize), "160x120");
  EXPECT_EQ(form.FileList.SubItem(3, SubItemProgress), "Error");
  EXPECT_EQ(form.StatusPanelText(0), "1 file was already in the list");
}

}  // namespace
}  // namespace mf::test
