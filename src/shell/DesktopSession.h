// What the window tells the desktop over D-Bus while it converts: a notification when a batch
// ends, the batch's progress on the task bar (the launcher-entry signal docks and panels
// read), and a sleep inhibitor held while a batch runs (logind on the system bus, else the
// desktop portal).
//
// Everything is best effort and asynchronous: no call waits for a reply, so a slow or absent
// service never holds up the window. A missing bus or service is not an error the user sees;
// what went wrong is logged under the category "marrowfin.desktop" at debug level, which is
// off unless QT_LOGGING_RULES="marrowfin.desktop.debug=true".
//
// Threads. Every member is called on the thread the object lives on (the window's); the
// replies are handled there too.
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDBusMessage;
class QDBusPendingCall;
class QDBusPendingCallWatcher;

namespace mf {

class TDesktopSession final : public QObject {
  Q_OBJECT

 public:
  // The user's session bus and the system bus.
  explicit TDesktopSession(QObject* parent = nullptr);
  // The given buses; a connection that is not connected leaves its services out.
  TDesktopSession(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent = nullptr);
  // Clears the task-bar progress and releases the sleep inhibitor, also one still being
  // granted (it is released when the grant arrives).
  ~TDesktopSession() override;

  TDesktopSession(const TDesktopSession&) = delete;
  TDesktopSession& operator=(const TDesktopSession&) = delete;

  // A notification from "Marrowfin" through org.freedesktop.Notifications.
  void Notify(const QString& summary, const QString& body);

  // Shows the progress bar on the program's task-bar entry at fraction (kept within 0..1),
  // with the number of files left as its badge when filesLeft > 0. A signal goes out only when
  // the whole percent, the badge or the bar's visibility changes.
  void SetProgress(double fraction, int filesLeft = -1);
  // Hides the bar and the badge (nothing is sent when they are hidden already).
  void ClearProgress();

  // Asks the system not to suspend, for reason (shown by the desktop). Held until
  // ReleaseSleep or destruction; a second call while it is asked for or held does nothing.
  void InhibitSleep(const QString& reason);
  void ReleaseSleep();
  // Whether an inhibitor is held now (granted and not released).
  bool SleepInhibited() const;

  // Suspends or powers off the system through logind (interactive=false, so nobody is asked
  // for a password), after logind's Can... says "yes". Anything else, and a refused call,
  // reaches refused with the reason in words, on this object's thread; refused is not called
  // once this object is gone.
  enum class TSystemAction { Suspend, PowerOff };
  void RequestSystemAction(TSystemAction action, std::function<void(const QString&)> refused);

 private:
  void RequestLogind();
  void RequestPortal();
  void OnLogindReply(const QDBusMessage& reply);
  void OnPortalReply(const QDBusMessage& reply);
  // Runs onReply on this thread with the reply (or error) of call.
  QDBusPendingCallWatcher* WhenAnswered(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> onReply);
  void SendLauncherUpdate(const QVariantMap& properties);

  QDBusConnection SessionBus;
  QDBusConnection SystemBus;

  // Task-bar state as last sent.
  bool ProgressShown = false;
  int ShownPercent = -1;
  int ShownFilesLeft = -1;

  // Sleep inhibitor. SleepWanted is what the window asked for last; the lock is either the
  // logind file descriptor (closing it ends the lock) or the portal's request object path.
  bool SleepWanted = false;
  QString SleepReason;
  QPointer<QDBusPendingCallWatcher> InhibitCall;
  QDBusUnixFileDescriptor LogindLock;
  QString PortalRequest;
};

}  // namespace mf
