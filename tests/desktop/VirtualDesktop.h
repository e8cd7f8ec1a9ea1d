// A desktop of the test process's own: an X server in memory (Xvfb) on a display number
// nobody uses, with a real window manager (openbox) on it, so windows get the frames, title
// bars and sizes a user's desktop gives them. Both programs end with the object, and with
// the test process should it die first.
#pragma once

#include <sys/types.h>

#include <string>

namespace mf::test {

class TVirtualDesktop {
 public:
  // Starts the server, then the window manager, and waits (a few seconds at most) until the
  // window manager has taken the screen. configFolder holds the window manager's settings
  // (XDG_CONFIG_HOME for it).
  TVirtualDesktop(int width, int height, const std::string& configFolder);
  // Stops the window manager, then the server, and waits for both.
  ~TVirtualDesktop();

  TVirtualDesktop(const TVirtualDesktop&) = delete;
  TVirtualDesktop& operator=(const TVirtualDesktop&) = delete;

  // ":N", empty when the desktop did not come up; Error then says why.
  const std::string& Display() const { return DisplayName; }
  const std::string& Error() const { return StartError; }

 private:
  bool StartServer(int width, int height);
  bool StartWindowManager(const std::string& configFolder);
  // What a program that failed wrote to its error output, for the message.
  static std::string LogTail(const std::string& path);

  pid_t Server = -1;
  pid_t WindowManager = -1;
  std::string DisplayName;
  std::string StartError;
  std::string LogFolder;
};

}  // namespace mf::test
