// The window program: start-up, then the message loop until the main window closes or
// "Exit" is chosen.
#include <QApplication>
#include <QDir>

#include "DialogPrompt.h"
#include "FileIntake.h"
#include "ShellWindows.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrovo"));
  QApplication::setApplicationName(QStringLiteral("Marrowfin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Marrowfin"));

  mf::TDialogPrompt prompt;
  mf::TShellWindows windows(prompt, QApplication::applicationDirPath());
  if (windows.StartupFailed()) return 1;
  windows.Form1().show();
  // marrowfin FILE...: the files and folders named start in the list. The application has
  // taken its own options out of the arguments already.
  mf::QueueStartupPaths(windows.Form1(), QApplication::arguments().mid(1), QDir::currentPath());
  return app.exec();
}
