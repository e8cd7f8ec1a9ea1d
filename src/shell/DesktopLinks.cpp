/*
 * Hands the help page and web addresses to Qt's desktop services for the user's default handlers;
 * the help path comes from ProgramFilePath.
 */
#include "shell/DesktopLinks.h"

#include <QDesktopServices>
#include <QUrl>

#include "binding/ProgramFolders.h"

namespace mf {

QString HelpFilePath(const QString& executableFolder) {
  return QString::fromStdString(
      ProgramFilePath(executableFolder.toStdString(), "help.html", "../share/marrowfin/help.html"));
}

// fromLocalFile turns the path into a file URL.
bool OpenHelpFile(const QString& helpFile) { return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile)); }

void OpenKestrovoWebsite() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(KestrovoWebsite))); }

void OpenSupportMail() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(SupportMail))); }

}  // namespace mf
