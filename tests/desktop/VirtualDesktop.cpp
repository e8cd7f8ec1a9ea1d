/*
 * Gives the test process a desktop of its own: Xvfb is started first and reports its display
 * number through a pipe, then openbox is started on that display and polled over XCB until it owns
 * the screen's manager selection. Both children are forked with a parent-death signal, so they die
 * with the test process, and they are stopped by SIGTERM, then SIGKILL after five seconds. Their
 * logs go to a temporary folder that the destructor removes. On any failure StartError gets the
 * reason plus the log's tail, and DisplayName is left empty.
 */
#include "VirtualDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace mf::test {

namespace {

using TClock = std::chrono::steady_clock;
// Bounds both waits: for the display number and for the screen being taken; the failure messages
// say "15 s", so they must change with it.
constexpr auto StartLimit = std::chrono::seconds(15);
constexpr auto StopLimit = std::chrono::seconds(5);
// The server writes its display number to this descriptor.
constexpr int DisplayFd = 3;

// Negative once the deadline has passed; callers treat anything at or below zero as expired.
long MsLeft(TClock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
}

// Starts argv[0] with its output in logPath and, when given, passFd as descriptor DisplayFd.
// The child dies with this process. Only async-signal-safe calls between fork and exec: the
// test process may have threads.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& logPath, int passFd) {
  // argv and envp are built before fork, because allocating after fork is not async-signal-safe.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The process's environment with the given settings in place of its own of those names.
  std::vector<std::string> settings = environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string setting = *entry;
    // The name keeps its '=', so "DISPLAY=:0" is replaced by a given "DISPLAY=:7" but not by
    // "DISPLAYX=1".
    const std::string name = setting.substr(0, setting.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : environment) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) settings.push_back(setting);
  }
  std::vector<char*> envp;
  for (const std::string& setting : settings) envp.push_back(const_cast<char*>(setting.c_str()));
  envp.push_back(nullptr);
  // If the log cannot be opened (-1), the child keeps the test's own output. O_CLOEXEC stops the
  // log leaking into the child beyond the dup2 copies, which do not carry the flag.
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // Taken before fork, so the child can tell whether its parent died before PR_SET_PDEATHSIG was
  // in force.
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child != 0) {
    if (log >= 0) close(log);
    return child;
  }
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  if (passFd >= 0) {
    // dup2 onto the same descriptor does nothing and would leave the pipe's O_CLOEXEC set, so the
    // flag is cleared by hand instead.
    if (passFd == DisplayFd)
      fcntl(DisplayFd, F_SETFD, 0);
    else
      dup2(passFd, DisplayFd);
  }
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
  }
  // Keeps descriptor 3 open only when one was passed; all higher descriptors are closed.
  closefrom(passFd >= 0 ? DisplayFd + 1 : DisplayFd);
  execvpe(argv[0], argv.data(), envp.data());
  // EndText reads exit status 127 as "could not be run".
  _exit(127);
}

// Whether the child ended; its status then in status.
bool Ended(pid_t child, int& status) {
  pid_t result;
  // Retries only on EINTR; a result of 0 (still running) or an error counts as not ended.
  while ((result = waitpid(child, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  return result == child;
}

std::string EndText(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 127 ? "it could not be run (is it installed?)" : "it ended with status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return std::string("it was killed by signal ") + strsignal(WTERMSIG(status));
  return "it ended";
}

void Stop(pid_t& child) {
  // Guards against kill(0) or kill(-1), which would signal a whole process group or every process.
  if (child <= 0) return;
  kill(child, SIGTERM);
  const auto deadline = TClock::now() + StopLimit;
  int status = 0;
  while (!Ended(child, status)) {
    if (MsLeft(deadline) <= 0) {
      kill(child, SIGKILL);
      // Blocking wait that reaps the killed child, so no zombie is left.
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Makes a second Stop a no-op, as happens when the destructor runs after a failed constructor.
  child = -1;
}

struct TXcbDisconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A window manager announces itself by owning the selection WM_S<screen> (ICCCM 2.8).
bool ScreenManaged(xcb_connection_t* connection) {
  // Xvfb was started with screen 0 only.
  const char name[] = "WM_S0";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr), &std::free);
  if (!atom) return false;
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &std::free);
  return owner && owner->owner != XCB_NONE;
}

}  // namespace

TVirtualDesktop::TVirtualDesktop(int width, int height, const std::string& configFolder) {
  char folder[] = "/tmp/mf-desktop-XXXXXX";
  if (!mkdtemp(folder)) {
    StartError = std::string("no folder for the desktop's logs: ") + std::strerror(errno);
    return;
  }
  LogFolder = folder;
  // The window manager is tried only if the server came up; after either failure both are stopped,
  // and the empty name is what Display() reports.
  if (!StartServer(width, height) || !StartWindowManager(configFolder)) {
    Stop(WindowManager);
    Stop(Server);
    DisplayName.clear();
  }
}

TVirtualDesktop::~TVirtualDesktop() {
  Stop(WindowManager);
  Stop(Server);
  if (!LogFolder.empty()) {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(LogFolder, ignored);
  }
}

std::string TVirtualDesktop::LogTail(const std::string& path) {
  std::ifstream log(path);
  std::stringstream text;
  text << log.rdbuf();
  std::string all = text.str();
  // For example, a 2500-character log becomes "..." followed by its last 2000 characters.
  if (all.size() > 2000) all = "..." + all.substr(all.size() - 2000);
  return all.empty() ? "(it wrote nothing)" : all;
}

bool TVirtualDesktop::StartServer(int width, int height) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    StartError = std::string("no pipe for the display number: ") + std::strerror(errno);
    return false;
  }
  const std::string log = LogFolder + "/Xvfb.log";
  // -displayfd: the server takes the first display number no other server holds, and says
  // which once it accepts connections.
  Server = Spawn({"Xvfb", "-displayfd", std::to_string(DisplayFd), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                 {}, log, pipeFds[1]);
  // Closing the parent's write end lets read return 0 as soon as Xvfb exits, instead of waiting
  // out the full limit.
  close(pipeFds[1]);
  std::string number;
  const auto deadline = TClock::now() + StartLimit;
  while (number.find('\n') == std::string::npos) {
    pollfd readable{pipeFds[0], POLLIN, 0};
    const long left = MsLeft(deadline);
    // The timeout is recomputed from what is left, so repeated partial reads never extend the
    // total wait.
    if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) break;
    char chunk[32];
    const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
    if (got <= 0) break;  // it ended
    number.append(chunk, static_cast<size_t>(got));
  }
  close(pipeFds[0]);
  // Server < 0 means fork failed. A server still running without a number is left for the
  // constructor's Stop to kill.
  if (Server < 0 || number.find('\n') == std::string::npos) {
    int status = 0;
    std::string why = "it gave no display number within 15 s";
    if (Server < 0) {
      why = std::string("cannot fork: ") + std::strerror(errno);
    } else if (Ended(Server, status)) {
      why = EndText(status);
      // Already reaped, so Stop must not signal that pid again.
      Server = -1;
    }
    StartError = "the X server Xvfb (package xvfb) did not start: " + why + "\n" + LogTail(log);
    return false;
  }
  // For example, "7\n" gives ":7".
  DisplayName = ":" + number.substr(0, number.find('\n'));
  return true;
}

bool TVirtualDesktop::StartWindowManager(const std::string& configFolder) {
  const std::string log = LogFolder + "/openbox.log";
  WindowManager =
      Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + DisplayName, "XDG_CONFIG_HOME=" + configFolder}, log, -1);
  // The test process's own connection for watching the selection; it is disconnected on every
  // return.
  std::unique_ptr<xcb_connection_t, TXcbDisconnect> connection(xcb_connect(DisplayName.c_str(), nullptr));
  if (xcb_connection_has_error(connection.get())) {
    StartError = "cannot connect to the X server at " + DisplayName;
    return false;
  }
  const auto deadline = TClock::now() + StartLimit;
  int status = 0;
  // Checked in order: fork failure, early exit, then timeout; otherwise it polls again after 20
  // ms.
  while (!ScreenManaged(connection.get())) {
    std::string why;
    if (WindowManager < 0) {
      why = std::string("cannot fork: ") + std::strerror(errno);
    } else if (Ended(WindowManager, status)) {
      why = EndText(status);
      WindowManager = -1;
    } else if (MsLeft(deadline) <= 0) {
      why = "it did not take the screen within 15 s";
    }
    if (!why.empty()) {
      StartError = "the window manager openbox (package openbox) did not start: " + why + "\n" + LogTail(log);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace mf::test
