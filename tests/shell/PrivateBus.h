// A D-Bus message bus of the test process's own (dbus-daemon with private-bus.conf: no
// activatable services), so no test ever reaches the desktop's buses or starts a service.
#pragma once

#include <sys/types.h>

#include <string>

namespace mf::test {

class TPrivateBus {
 public:
  // Starts the daemon and waits (a few seconds at most) for its address.
  TPrivateBus();
  // Stops the daemon. A test process that dies first takes the daemon with it.
  ~TPrivateBus();

  TPrivateBus(const TPrivateBus&) = delete;
  TPrivateBus& operator=(const TPrivateBus&) = delete;

  // Empty when the daemon did not start; Error then says why.
  const std::string& Address() const { return BusAddress; }
  const std::string& Error() const { return StartError; }

 private:
  pid_t Daemon = -1;
  std::string BusAddress;
  std::string StartError;
};

}  // namespace mf::test
