// What the program hands to the desktop's default handlers: its help page, the maker's web
// site (browser) and the support address (e-mail program). Only the help page's result is
// examined: it is the one the user needs to find without a browser.
#pragma once

#include <QString>

namespace mf {

inline constexpr char KestrovoWebsite[] = "https://www.kestrovo.com/";
inline constexpr char SupportMail[] = "mailto:support@kestrovo.com?subject=Marrowfin";

// The help page: beside the executable, or in ../share/marrowfin when installed.
QString HelpFilePath(const QString& executableFolder);

// False when no program on the desktop takes the page.
bool OpenHelpFile(const QString& helpFile);
void OpenKestrovoWebsite();
void OpenSupportMail();

}  // namespace mf
