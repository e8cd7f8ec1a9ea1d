// The file intake: what "Add Files" writes into a new row, from what the media probe says of
// the file, and what a drop, "Add Folder" and the command line hand to it. The intake itself
// is TMainWindow::RunGuardedIntake / IntakeFiles (FileIntake.cpp).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace mf {

class TMainWindow;

// "Video Size": width "x" height without blanks, e.g. "640x480".
QString VideoSizeText(int width, int height);

// "FrameRate": num/den rounded to two decimals (halves to even), shortest text: "29.97",
// "25", "23.98". A rate the file does not tell (a zero or negative part) is one blank, as for
// a file without video.
QString FrameRateText(int num, int den);

// "Duration" of a file from the probe's duration in microseconds (whole seconds, truncated);
// "Unknown" for the library's no-timestamp value and any other negative duration.
QString DurationCellText(int64_t durationUs);

// The extensions the add-files dialog's filter offers ("description|patterns|" pairs), lower
// case without the dot: "avi", "mp4", ... Patterns other than "*.ext" are left out.
QStringList ExtensionsFromDialogFilter(const QString& filter);

// What a drop, a chosen folder or the command line adds: each file as it is, each folder's
// files whose extension (any case) is one of extensions, its subfolders included but not
// links to folders. Every folder is read in name order, its files and subfolders
// interleaved, and once. Paths are absolute and clean.
QStringList MediaFilesUnder(const QStringList& paths, const QStringList& extensions);

// The key that makes two paths one file: the target of every link and no "." or "..";
// a path that does not exist (yet) keeps its absolute, clean spelling.
QString SameFileKey(const QString& path);

// The paths named on the window program's command line (arguments without the program's own
// name, as the application left them), made absolute against workingFolder.
QStringList PathsFromArguments(const QStringList& arguments, const QString& workingFolder);

// What the window program does at start-up once the event loop runs: it offers back the list
// a run that did not end normally left, then adds the paths of its command line as a drop
// would, and with convert converts the list at once (marrowfin --convert).
void QueueStartupPaths(TMainWindow& form, const QStringList& arguments, const QString& workingFolder,
                       bool convert = false);

}  // namespace mf
