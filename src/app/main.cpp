// The window program: start-up, then the message loop until the main window closes or
// "Exit" is chosen.
#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BuildInfo.h"
#include "component/MediaConverter.h"
#include "engine/TaskThreads.h"
#include "shell/DialogPrompt.h"
#include "shell/FileIntake.h"
#include "shell/ShellWindows.h"
#include "shell/Translation.h"

int main(int argc, char* argv[]) {
  // Answered before the application starts, so they work without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("marrowfin " MF_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::puts(
        "Usage: marrowfin [--convert] [FILE|FOLDER]...\n"
        "Opens the converter's window with the files named (folders are read for media files)\n"
        "in its list; with --convert, converts them at once with the window's saved choices.\n"
        "marrowfin-cli converts without a window.");
    return 0;
  }
  // Before the toolkit starts threads of its own.
  mf::ShareOneAllocatorArena();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrovo"));
  QApplication::setApplicationName(QStringLiteral("Marrowfin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Marrowfin"));
  QApplication::setApplicationVersion(QStringLiteral(MF_VERSION));
  // The desktop matches the window to its entry, and so to its name and icon, by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(MF_APP_ID));

  // Before the first window: every text is translated when it is set.
  const mf::TTranslators translators(QApplication::applicationDirPath());
  mf::TDialogPrompt prompt;
  mf::TShellWindows windows(prompt, QApplication::applicationDirPath());
  if (windows.StartupFailed()) return 1;
  windows.Main().show();
  // marrowfin FILE...: the files and folders named start in the list, after the list a crashed
  // run left, when the user takes it back. The application has taken its own options out of
  // the arguments already.
  QStringList arguments = QApplication::arguments().mid(1);
  const bool convert = arguments.removeAll(QStringLiteral("--convert")) > 0;
  mf::QueueStartupPaths(windows.Main(), arguments, QDir::currentPath(), convert);
  const int status = app.exec();
  // A task given up while stuck inside a codec library still has its thread in there: the
  // libraries must not be unloaded under it on the way out.
  if (mf::GivenUpTasks() > 0) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
