#include "shell/FileIntake.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <exception>

#include "binding/ClockText.h"
#include "component/SourceFacts.h"
#include "profiles/JobCompletion.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf {

namespace {

const QString Blank = QStringLiteral(" ");

// Appends the files of one folder, in name order with its subfolders read where their names
// fall. A link to a folder inside the tree is not followed: it may lead out of the folder the
// user chose, or back up it into an endless walk. visited holds the folders read so far, by
// their real path, so a folder dropped beside its own parent is read once.
void AppendFolderFiles(const QString& folder, const QSet<QString>& extensions, QSet<QString>& visited,
                       QStringList& files) {
  const QString real = QFileInfo(folder).canonicalFilePath();
  if (real.isEmpty() || visited.contains(real)) return;
  visited.insert(real);
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (!entry.isSymLink()) AppendFolderFiles(entry.filePath(), extensions, visited, files);
    } else if (extensions.contains(entry.suffix().toLower()))
      files << QDir::cleanPath(entry.absoluteFilePath());
  }
}

QString AlreadyListedText(int count) {
  return count == 1 ? TMainWindow::tr("1 file was already in the list")
                    : TMainWindow::tr("%1 files were already in the list").arg(count);
}

}  // namespace

QStringList ExtensionsFromDialogFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList extensions;
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    for (const QString& pattern : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.startsWith(QStringLiteral("*.")) || trimmed.size() < 3) continue;
      const QString extension = trimmed.mid(2).toLower();
      if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))) continue;
      if (!extensions.contains(extension)) extensions << extension;
    }
  }
  return extensions;
}

QStringList MediaFilesUnder(const QStringList& paths, const QStringList& extensions) {
  const QSet<QString> wanted(extensions.begin(), extensions.end());
  QSet<QString> visited;
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir())
      AppendFolderFiles(info.absoluteFilePath(), wanted, visited, files);
    else
      // A file named on its own is the user's choice whatever its extension: the probe says
      // whether it can be read, and a row says "Error" when not.
      files << QDir::cleanPath(info.absoluteFilePath());
  }
  return files;
}

QString SameFileKey(const QString& path) {
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

QStringList PathsFromArguments(const QStringList& arguments, const QString& workingFolder) {
  const QDir working(workingFolder);
  QStringList paths;
  for (const QString& argument : arguments)
    if (!argument.isEmpty()) paths << QDir::cleanPath(working.absoluteFilePath(argument));
  return paths;
}

void QueueStartupPaths(TMainWindow& form, const QStringList& arguments, const QString& workingFolder, bool convert) {
  const QStringList paths = PathsFromArguments(arguments, workingFolder);
  // After the window is shown and the event loop runs: the intake lets the window repaint
  // between files, which it can only do once it is on the screen. The list a crashed run
  // left comes first, so that the files named now follow it rather than run beside the
  // question.
  QTimer::singleShot(0, &form, [&form, paths, convert] {
    form.OfferSavedList();
    if (paths.isEmpty()) return;
    form.AddPaths(paths);
    if (convert) form.ButtonConvertClick();
  });
}

QString VideoSizeText(int width, int height) {
  return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QString FrameRateText(int num, int den) {
  const std::string text = FrameRateCellText(num, den);
  return text.empty() ? Blank : QString::fromStdString(text);
}

QString DurationCellText(int64_t durationUs) {
  // Between -1 s and 0 the whole seconds would be 0, which a negative duration is not.
  if (durationUs < 0) return TMainWindow::tr("Unknown");
  return QString::fromStdString(PaddedClockText(durationUs / 1000));
}

void TMainWindow::ButtonAddFileClick() {
  RunGuardedIntake([this] { RunFileIntake(); });
}

void TMainWindow::RunGuardedIntake(const std::function<void()>& intake) {
  if (Converting) return;
  EndBatchRunner();
  ClearProgressCells();
  // A second Add Files while an intake lets the event loop run between files starts no
  // second intake, and leaves AddingFiles to the running one: clearing it here would let
  // Remove, Clear All and Convert in while rows are still being added.
  if (IntakeRunning) return;
  AddingFiles = true;
  IntakeRunning = true;
  try {
    intake();
  } catch (...) {
    // A failed intake keeps the rows it added; nothing is reported.
  }
  IntakeRunning = false;
  AddingFiles = false;
  UpdateOutputPlan();
}

void TMainWindow::ButtonAddFolderClick() {
  // The picker is not even shown when its folder could not be added now.
  if (Converting || IntakeRunning) return;
  if (!InputFolder.isEmpty()) AddFolderPicker.Folder = InputFolder;
  if (!Prompt.BrowseForFolder(this, AddFolderPicker)) return;
  InputFolder = AddFolderPicker.Folder;
  AddPaths({AddFolderPicker.Folder});
}

void TMainWindow::AddFolderActionClick() { ButtonAddFolderClick(); }

void TMainWindow::AddPaths(const QStringList& paths) {
  RunGuardedIntake([this, &paths] {
    const QStringList files = MediaFilesUnder(paths, ExtensionsFromDialogFilter(AddFilesDialog.Filter));
    if (files.isEmpty()) {
      SetStatusPanelText(0, tr("No video or audio files were found"));
      return;
    }
    IntakeFiles(files);
  });
}

void TMainWindow::RunFileIntake() {
  AddFilesDialog.HideReadOnly = true;
  AddFilesDialog.AllowMultiSelect = true;
  AddFilesDialog.FileMustExist = true;
  AddFilesDialog.EnableSizing = true;
  AddFilesDialog.Folder = InputFolder;
  const QStringList chosen = Prompt.OpenFiles(this, AddFilesDialog);
  if (!chosen.isEmpty()) InputFolder = QFileInfo(chosen.front()).absolutePath();
  IntakeFiles(chosen);
}

void TMainWindow::IntakeFiles(const QStringList& chosen) {
  // One row per file: a file reached twice (by another spelling, a link, or twice in one
  // drop) is left out, and so is one already listed.
  QSet<QString> listed;
  for (int row = 0; row < FileList.RowCount(); ++row) listed.insert(SameFileKey(FileList.Caption(row)));
  QStringList files;
  int alreadyListed = 0;
  for (const QString& file : chosen) {
    const QString key = SameFileKey(file);
    if (listed.contains(key)) {
      ++alreadyListed;
      continue;
    }
    listed.insert(key);
    files << file;
  }
  if (alreadyListed > 0)
    SetStatusPanelText(0, AlreadyListedText(alreadyListed));
  else if (!files.isEmpty())
    SetStatusPanelText(0, tr("Ready"));

  try {
    for (const QString& file : files) {
      AddProbedRow(file);
      // The window repaints and answers between files; the commands that would disturb the
      // intake are refused while AddingFiles is set.
      QCoreApplication::processEvents();
    }
  } catch (const std::exception&) {
    // The codec libraries are not loaded: the remaining files are skipped; the rows already
    // added stay.
  }
}

int TMainWindow::AddProbedRow(const QString& file) {
  // The one probe of the file before it is converted: the row keeps what it found.
  TSourceFacts facts;
  std::string error, inWords;
  const bool readable = ProbeSource(file.toStdString(), facts, error, &inWords);
  const int row = FileList.AddRow(file, true);
  if (readable) {
    QString size = Blank, rate = Blank;
    if (const TStreamFacts* video = facts.FirstVideo()) {
      size = VideoSizeText(video->Width, video->Height);
      rate = FrameRateText(video->FrameRate.Num, video->FrameRate.Den);
    }
    FileList.SetSubItem(row, SubItemVideoSize, size);
    FileList.SetSubItem(row, SubItemFrameRate, rate);
    FileList.SetSubItem(row, SubItemDuration, DurationCellText(facts.DurationUs));
    FileList.SetRowFacts(row, std::move(facts));
  } else {
    // Said at once, and left out of the batch: converting it could only fail.
    const QString reason = ShownReason(inWords);
    FileList.SetSubItem(row, SubItemProgress, ListText(UnreadableCellText));
    FileList.SetFailureReason(row, reason);
    FileList.SetChecked(row, false);
    FailureLog.Add(file, reason, QString::fromStdString(error));
  }
  FileList.MakeVisible(row);
  return row;
}

}  // namespace mf
