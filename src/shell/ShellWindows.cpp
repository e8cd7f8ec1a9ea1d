/*
 * Creates the main window, then, unless its start-up failed, the About box and the options dialog,
 * handing each to it.
 */
#include "shell/ShellWindows.h"

namespace mf {

TShellWindows::TShellWindows(TPrompt& prompt, const QString& executableFolder)
    : MainWindow(std::make_unique<TMainWindow>(prompt, executableFolder)) {
  // Leaving the options dialog unmade is what StartupFailed reports.
  if (MainWindow->StartupFailed()) return;
  AboutBox = std::make_unique<TAboutBox>(MainWindow.get());
  MainWindow->AttachAboutBox(AboutBox.get());
  OptionsWindow = std::make_unique<TOptionsDialog>(*MainWindow);
  MainWindow->AttachAdditionalOptions(OptionsWindow.get());
}

}  // namespace mf
