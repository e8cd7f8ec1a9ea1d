// How long the window's thread is kept from its events while a folder of files is added at
// once and the rows' pictures are read: the main window, on the offscreen platform, adds the
// folder as "Add Folder" does and runs until every row has its picture. The thread is busy from
// the moment an event is handed to an object until it hands out the next one (an event handled
// inside another, as the intake lets the window run between files, ends its parent's stretch)
// or goes back to wait; the longest such stretch is what a user could feel as a stall.
//   list_event_bench <folder>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/ShellWindows.h"

namespace {

// The time this thread has run: beside the wall time it shows how much of a stretch went to
// other programs on a busy machine.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

class TTimedApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  struct TStretch {
    double Ms = 0;
    double CpuMs = 0;
    int EventType = 0;
    QByteArray Receiver;
  };

  bool notify(QObject* receiver, QEvent* event) override {
    EndStretch();
    const int type = event->type();
    const QByteArray name = receiver->metaObject()->className();
    Stack.push_back({type, name});
    StartStretch();
    const bool handled = QApplication::notify(receiver, event);
    EndStretch();
    Stack.pop_back();
    // The parent's stretch goes on from here; at the outermost level the thread is back in
    // its loop, which is not counted.
    if (!Stack.empty()) StartStretch();
    return handled;
  }

  // The thread got back to its loop (the intake's processEvents) without an event to hand out.
  void LoopReached() {
    EndStretch();
    if (!Stack.empty()) StartStretch();
  }

  std::vector<TStretch> Longest;  // the longest ten, longest first
  long Events = 0;
  long Over16Ms = 0;
  long CpuOver16Ms = 0;
  double LongestCpuMs = 0;
  bool Recording = true;

 private:
  struct TFrame {
    int EventType;
    QByteArray Receiver;
  };
  void StartStretch() {
    Clock.start();
    CpuStart = ThreadCpuMs();
  }
  void EndStretch() {
    if (Stack.empty() || !Clock.isValid()) return;
    const double ms = Clock.nsecsElapsed() / 1e6, cpuMs = ThreadCpuMs() - CpuStart;
    Clock.invalidate();
    if (!Recording) return;
    ++Events;
    if (ms > 16.0) ++Over16Ms;
    if (cpuMs > 16.0) ++CpuOver16Ms;
    LongestCpuMs = std::max(LongestCpuMs, cpuMs);
    Longest.push_back({ms, cpuMs, Stack.back().EventType, Stack.back().Receiver});
    std::sort(Longest.begin(), Longest.end(), [](const TStretch& a, const TStretch& b) { return a.Ms > b.Ms; });
    if (Longest.size() > 10) Longest.pop_back();
  }

  std::vector<TFrame> Stack;
  QElapsedTimer Clock;
  double CpuStart = 0;
};

// Nothing is asked while the folder is added; a question would end the run unanswered.
class TSilentPrompt final : public mf::TPrompt {
 public:
  void Information(QWidget*, const QString& text) override {
    std::fprintf(stderr, "the window said: %s\n", qPrintable(text));
  }
  bool Confirmation(QWidget*, const QString&, const QString&) override { return false; }
  bool CountDown(QWidget*, const QString&, const QString&, int) override { return false; }
  QStringList OpenFiles(QWidget*, const mf::TOpenDialogSettings&) override { return {}; }
  bool BrowseForFolder(QWidget*, mf::TFolderPickerSettings&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder of media files>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The plain dispatcher says when the thread gets back to its loop (awake).
  qputenv("QT_NO_GLIB", "1");
  TTimedApplication application(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The user's settings stay untouched.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  // So does the list the window keeps for its next start.
  qputenv("XDG_STATE_HOME", settings.filePath(QStringLiteral("state")).toLocal8Bit());

  TSilentPrompt prompt;
  mf::TShellWindows windows(prompt, QStringLiteral(MF_BIN_DIR));
  if (windows.StartupFailed()) {
    std::fprintf(stderr, "the window could not start: %s\n", windows.Main().Converter.LastError.c_str());
    return 1;
  }
  mf::TMainWindow& form = windows.Main();
  form.resize(1000, 700);
  form.show();
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &application,
                   [&application] { application.LoopReached(); });

  QElapsedTimer clock;
  double intakeMs = 0, picturesMs = 0;
  QTimer::singleShot(200, &form, [&] {
    application.Longest.clear();
    application.Events = application.Over16Ms = application.CpuOver16Ms = 0;
    application.LongestCpuMs = 0;
    clock.start();
    form.AddPaths({folder});
    intakeMs = clock.nsecsElapsed() / 1e6;
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    if (intakeMs == 0 || form.FileList.PicturesPending()) return;
    picturesMs = clock.nsecsElapsed() / 1e6;
    application.Recording = false;
    QApplication::quit();
  });
  poll.start(5);
  QApplication::exec();

  int pictures = 0;
  for (int row = 0; row < form.FileList.RowCount(); ++row)
    if (!form.FileList.RowPicture(row).isNull()) ++pictures;
  std::printf("rows %d, with a picture %d; added in %.0f ms, every picture in %.0f ms\n", form.FileList.RowCount(),
              pictures, intakeMs, picturesMs);
  std::printf("events %ld, over 16 ms %ld (of the thread's own time: %ld)\n", application.Events, application.Over16Ms,
              application.CpuOver16Ms);
  std::printf("longest time in one event: %.2f ms\n", application.Longest.empty() ? 0.0 : application.Longest[0].Ms);
  std::printf("longest of the thread's own time in one event: %.2f ms\n", application.LongestCpuMs);
  std::printf("     wall   thread    event\n");
  for (const TTimedApplication::TStretch& stretch : application.Longest)
    std::printf("  %7.2f  %7.2f    type %d to %s\n", stretch.Ms, stretch.CpuMs, stretch.EventType,
                stretch.Receiver.constData());
  return 0;
}
