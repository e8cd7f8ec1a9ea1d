// The desktop tests run the windows on a real X server with a real window manager, both the
// test process's own (TVirtualDesktop), through Qt's X11 platform, with a settings folder and
// a message bus of their own. QT_SCALE_FACTOR, as the test is started with, scales them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "PrivateBus.h"
#include "VirtualDesktop.h"

namespace {

// The window manager's settings: its stock theme and title bar, with the title's font named,
// so the tests know what the title bar draws with.
constexpr char WindowManagerSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>9</size><weight>bold</weight><slant>normal</slant></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>9</size><weight>bold</weight><slant>normal</slant></font>
  </theme>
</openbox_config>
)";

bool WriteWindowManagerSettings(const QString& configFolder) {
  if (!QDir().mkpath(configFolder + QStringLiteral("/openbox"))) return false;
  QFile file(configFolder + QStringLiteral("/openbox/rc.xml"));
  return file.open(QIODevice::WriteOnly) && file.write(WindowManagerSettings) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no desktop.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  QTemporaryDir config, runtime;
  if (!config.isValid() || !runtime.isValid() || !WriteWindowManagerSettings(config.path())) {
    std::fprintf(stderr, "no temporary folder for the desktop's settings\n");
    return 1;
  }
  // Declared before the application, so the application is gone before its display is.
  const mf::test::TVirtualDesktop desktop(2560, 1600, config.path().toStdString());
  if (desktop.Display().empty()) {
    std::fprintf(stderr, "no desktop for the tests: %s\n", desktop.Error().c_str());
    return 1;
  }
  mf::test::TPrivateBus bus;
  if (bus.Address().empty()) {
    std::fprintf(stderr, "no private message bus for the tests: %s\n", bus.Error().c_str());
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(desktop.Display()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("XDG_STATE_HOME", config.filePath(QStringLiteral("state")).toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus.Address()));
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray::fromStdString(bus.Address()));
  QApplication app(argc, argv);
  // As the program names itself: the desktop shows the name in every title.
  QApplication::setOrganizationName(QStringLiteral("Kestrovo"));
  QApplication::setApplicationName(QStringLiteral("Marrowfin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Marrowfin"));
  return RUN_ALL_TESTS();
}
