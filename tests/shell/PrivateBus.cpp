/*
 * Starts a dbus-daemon child process in the constructor, reads the bus address it prints on a
 * pipe, and stops it in the destructor. The child gets the pipe's write end as descriptor 3,
 * closes every higher descriptor, sends stdin and stderr to /dev/null and execs the daemon. Any
 * failure fills StartError and leaves BusAddress empty.
 */
#include "PrivateBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace mf::test {

namespace {

constexpr int StartTimeoutMs = 5000;
// The daemon writes its address to this descriptor.
constexpr int AddressFd = 3;

}  // namespace

TPrivateBus::TPrivateBus() {
  int pipeFds[2];
  // O_CLOEXEC keeps both ends out of any program exec'd later; the child clears the flag on
  // descriptor 3 itself.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    StartError = std::string("no pipe for the bus address: ") + std::strerror(errno);
    return;
  }
  const std::string printAddress = "--print-address=" + std::to_string(AddressFd);
  const char* const argv[] = {"dbus-daemon", "--config-file=" MF_TEST_BUS_CONFIG, "--nofork", printAddress.c_str(),
                              nullptr};
  const pid_t parent = getpid();
  Daemon = fork();
  if (Daemon == 0) {
    // Only async-signal-safe calls until exec: the test process has threads.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have exited before prctl took effect, and then no death signal would ever
    // come.
    if (getppid() != parent) _exit(127);
    // dup2 onto the same descriptor leaves close-on-exec set, so fcntl clears it instead.
    if (pipeFds[1] == AddressFd)
      fcntl(AddressFd, F_SETFD, 0);
    else
      dup2(pipeFds[1], AddressFd);
    closefrom(AddressFd + 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    // It complains about the descriptor limit it may not raise; nothing a test needs.
    dup2(null, STDERR_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 once the daemon exits, which ends the loop
  // before the deadline.
  close(pipeFds[1]);
  if (Daemon < 0) {
    StartError = std::string("cannot start dbus-daemon: ") + std::strerror(errno);
    close(pipeFds[0]);
    return;
  }
  std::string address;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
  // Reads until a whole line is in, each poll bounded by the time left: with 1200 ms remaining it
  // waits at most 1200 ms.
  while (address.find('\n') == std::string::npos) {
    const auto leftMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd readable{pipeFds[0], POLLIN, 0};
    if (leftMs <= 0 || poll(&readable, 1, static_cast<int>(leftMs)) <= 0) break;
    char chunk[256];
    const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    address.append(chunk, static_cast<size_t>(got));
  }
  close(pipeFds[0]);
  const size_t end = address.find('\n');
  if (end == std::string::npos) {
    StartError = "dbus-daemon (from the package dbus-daemon) printed no address within " +
                 std::to_string(StartTimeoutMs) + " ms with " MF_TEST_BUS_CONFIG;
    return;
  }
  BusAddress = address.substr(0, end);
}

TPrivateBus::~TPrivateBus() {
  // Daemon stays -1 when the pipe or the fork failed, so there is nothing to stop.
  if (Daemon <= 0) return;
  kill(Daemon, SIGTERM);
  // waitpid is retried on EINTR so that the child is reaped.
  while (waitpid(Daemon, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace mf::test
