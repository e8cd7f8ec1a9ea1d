// The window tests need one application object for the whole process, on the offscreen
// platform, with a settings folder and a message bus of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "PrivateBus.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever a test forgets to redirect still never reaches the user's own settings.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  // Nor the list the window keeps for the next start.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  // Nor the user's desktop: both the session and the system bus are this private one, set
  // before Qt first connects to either.
  mf::test::TPrivateBus bus;
  if (bus.Address().empty()) {
    std::fprintf(stderr, "no private message bus for the tests: %s\n", bus.Error().c_str());
    return 1;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus.Address()));
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray::fromStdString(bus.Address()));
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrovo"));
  QApplication::setApplicationName(QStringLiteral("Marrowfin"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
