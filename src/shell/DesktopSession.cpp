/*
 * Talks to desktop services over D-Bus: notifications and task-bar updates are sent and forgotten,
 * while the sleep inhibitor and system actions are chains of asynchronous calls whose replies come
 * back through WhenAnswered. The inhibitor is asked of logind first, and of the portal when logind
 * fails and SleepWanted still holds. InhibitCall marks the one inhibit request in flight, and each
 * reply handler checks SleepWanted to keep or drop its grant.
 */
#include "shell/DesktopSession.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

#include "BuildInfo.h"

namespace mf {

namespace {

Q_LOGGING_CATEGORY(DesktopLog, "marrowfin.desktop", QtInfoMsg)

const QString AppName = QStringLiteral("Marrowfin");

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

const QString LauncherInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString LauncherPath = QStringLiteral("/io/github/marrowfin/Marrowfin/LauncherEntry");

const QString LogindService = QStringLiteral("org.freedesktop.login1");
const QString LogindPath = QStringLiteral("/org/freedesktop/login1");
const QString LogindManager = QStringLiteral("org.freedesktop.login1.Manager");

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString PortalRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint PortalInhibitSuspend = 4;

// The desktop entry's id: the notification's "desktop-entry" hint and the task-bar entry's
// application://… address name the program by it.
QString DesktopIdText() { return QStringLiteral(MF_APP_ID); }

QString LauncherAppUri() { return QStringLiteral("application://") + DesktopIdText() + QStringLiteral(".desktop"); }

bool IsError(const QDBusMessage& reply) { return reply.type() != QDBusMessage::ReplyMessage; }

// The portal's inhibitor ends when its request object is closed. Nobody waits for the answer:
// a request the portal already dropped has nothing left to end.
void ClosePortalRequest(const QDBusConnection& bus, const QString& request) {
  bus.send(QDBusMessage::createMethodCall(PortalService, request, PortalRequestInterface, QStringLiteral("Close")));
}

}  // namespace

TDesktopSession::TDesktopSession(QObject* parent)
    : TDesktopSession(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent) {}

TDesktopSession::TDesktopSession(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent), SessionBus(sessionBus), SystemBus(systemBus) {}

TDesktopSession::~TDesktopSession() {
  ClearProgress();
  ReleaseSleep();
  // A grant still on its way outlives this object: whatever it brings is let go of at once.
  // A logind descriptor closes with the reply; a portal request is closed.
  if (InhibitCall) {
    QDBusPendingCallWatcher* call = InhibitCall;
    // Keeps OnLogindReply and OnPortalReply from running on a destroyed object.
    disconnect(call, nullptr, this, nullptr);
    // As this object's child the watcher would be deleted with it and its grant go unseen; the
    // lambda below deletes it instead.
    call->setParent(nullptr);
    // No context object, so it still runs after this object is gone; the bus is captured by value
    // for that reason.
    connect(call, &QDBusPendingCallWatcher::finished, [bus = SessionBus](QDBusPendingCallWatcher* answered) {
      const QDBusMessage reply = answered->reply();
      // Only a portal reply has signature "o"; a logind descriptor closes when the watcher and its
      // copy of the reply are deleted.
      if (!IsError(reply) && reply.signature() == QLatin1String("o"))
        ClosePortalRequest(bus, qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path());
      answered->deleteLater();
    });
  }
}

// Any call can be wrapped; the returned watcher is kept in InhibitCall, whose QPointer turns null
// once the watcher is deleted.
QDBusPendingCallWatcher* TDesktopSession::WhenAnswered(const QDBusPendingCall& call,
                                                       std::function<void(const QDBusMessage&)> onReply) {
  // Owned by this object until it has delivered its reply.
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  const auto answered = [onReply = std::move(onReply)](QDBusPendingCallWatcher* watcher) {
    const QDBusMessage reply = watcher->reply();
    // Deleted later, not now: it is the sender of this signal. Until then it keeps a copy of
    // the reply, so a logind descriptor let go of here closes when control is back in the
    // event loop.
    watcher->deleteLater();
    onReply(reply);
  };
  // With this object as context the lambda runs on its thread and never after it is destroyed,
  // which is why refused stops being called then.
  connect(watcher, &QDBusPendingCallWatcher::finished, this, answered);
  return watcher;
}

void TDesktopSession::Notify(const QString& summary, const QString& body) {
  if (!SessionBus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(NotificationsService, NotificationsPath, NotificationsService,
                                                     QStringLiteral("Notify"));
  const QVariantMap hints = {{QStringLiteral("desktop-entry"), DesktopIdText()}};
  // App name, 0 so nothing earlier is replaced, no icon, summary, body, no actions, the hints, and
  // -1 for the server's own timeout.
  call << AppName << uint(0) << QString() << summary << body << QStringList() << hints << int(-1);
  WhenAnswered(SessionBus.asyncCall(call), [](const QDBusMessage& reply) {
    if (IsError(reply)) qCDebug(DesktopLog) << "no notification:" << reply.errorName() << reply.errorMessage();
  });
}

void TDesktopSession::SetProgress(double fraction, int filesLeft) {
  // NaN is checked apart because std::clamp passes it through unchanged.
  const double shown = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
  // The percent only decides whether to send: 0.4567 gives 45, so a later 0.4599 sends nothing,
  // though the bar gets the exact fraction.
  const int percent = static_cast<int>(std::floor(shown * 100));
  const int badge = std::max(filesLeft, 0);
  if (ProgressShown && percent == ShownPercent && badge == ShownFilesLeft) return;
  ProgressShown = true;
  ShownPercent = percent;
  ShownFilesLeft = badge;
  QVariantMap properties = {{QStringLiteral("progress"), shown},
                            {QStringLiteral("progress-visible"), true},
                            {QStringLiteral("count-visible"), badge > 0}};
  // The entry's count is a 64-bit integer ("x").
  if (badge > 0) properties.insert(QStringLiteral("count"), qint64(badge));
  SendLauncherUpdate(properties);
}

void TDesktopSession::ClearProgress() {
  if (!ProgressShown) return;
  ProgressShown = false;
  ShownPercent = -1;
  ShownFilesLeft = -1;
  // Only the visibility flags go out; the reset fields make the next SetProgress send even for
  // unchanged values.
  SendLauncherUpdate({{QStringLiteral("progress-visible"), false}, {QStringLiteral("count-visible"), false}});
}

void TDesktopSession::SendLauncherUpdate(const QVariantMap& properties) {
  if (!SessionBus.isConnected()) return;
  // A signal, not a call: no reply comes, and any listening dock reads it.
  QDBusMessage signal = QDBusMessage::createSignal(LauncherPath, LauncherInterface, QStringLiteral("Update"));
  signal << LauncherAppUri() << properties;
  SessionBus.send(signal);
}

void TDesktopSession::InhibitSleep(const QString& reason) {
  // A second call keeps the first reason.
  if (SleepWanted) return;
  SleepWanted = true;
  SleepReason = reason;
  // A request already on its way serves this call too.
  if (InhibitCall || SleepInhibited()) return;
  // Reached only with no request in flight; one already in flight is answered with SleepWanted
  // set, so its handler keeps the grant even after a release and a new request.
  RequestLogind();
}

void TDesktopSession::ReleaseSleep() {
  SleepWanted = false;
  // Drops this object's copy of the descriptor. A request in flight is not cancelled: its handler
  // finds SleepWanted false and lets the grant go.
  LogindLock = QDBusUnixFileDescriptor();
  if (!PortalRequest.isEmpty()) ClosePortalRequest(SessionBus, PortalRequest);
  PortalRequest.clear();
}

bool TDesktopSession::SleepInhibited() const { return LogindLock.isValid() || !PortalRequest.isEmpty(); }

void TDesktopSession::RequestLogind() {
  if (!SystemBus.isConnected()) {
    qCDebug(DesktopLog) << "no system bus for logind:" << SystemBus.lastError().message();
    RequestPortal();
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(LogindService, LogindPath, LogindManager, QStringLiteral("Inhibit"));
  // What is blocked, who asks, why, and the mode; "block" holds until the returned descriptor is
  // closed.
  call << QStringLiteral("sleep") << AppName << SleepReason << QStringLiteral("block");
  InhibitCall = WhenAnswered(SystemBus.asyncCall(call), [this](const QDBusMessage& reply) { OnLogindReply(reply); });
}

void TDesktopSession::OnLogindReply(const QDBusMessage& reply) {
  InhibitCall = nullptr;
  if (IsError(reply)) {
    qCDebug(DesktopLog) << "no logind inhibitor:" << reply.errorName() << reply.errorMessage();
    if (SleepWanted) RequestPortal();
    return;
  }
  // A reply without arguments gives an empty variant and so an invalid descriptor.
  const auto lock = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().value(0));
  if (!lock.isValid()) {
    qCDebug(DesktopLog) << "logind answered without a descriptor:" << reply.signature();
    if (SleepWanted) RequestPortal();
    return;
  }
  // Released meanwhile: the lock is not kept and closes with the reply.
  if (SleepWanted) LogindLock = lock;
}

void TDesktopSession::RequestSystemAction(TSystemAction action, std::function<void(const QString&)> refused) {
  const bool suspend = action == TSystemAction::Suspend;
  const QString method = suspend ? QStringLiteral("Suspend") : QStringLiteral("PowerOff");
  const QString cannot =
      suspend ? tr("The computer cannot be suspended: %1") : tr("The computer cannot be powered off: %1");
  if (!SystemBus.isConnected()) {
    // This refusal runs at once, inside this call; the others come later from the event loop.
    refused(cannot.arg(tr("the system's login manager cannot be reached.")));
    return;
  }
  const QDBusMessage ask =
      QDBusMessage::createMethodCall(LogindService, LogindPath, LogindManager, QStringLiteral("Can") + method);
  WhenAnswered(SystemBus.asyncCall(ask), [this, method, cannot, refused](const QDBusMessage& answer) {
    if (IsError(answer)) {
      refused(cannot.arg(tr("the system's login manager did not answer (%1).").arg(answer.errorMessage())));
      return;
    }
    // "challenge" would need a password, which nobody is there to give.
    const QString can = answer.arguments().value(0).toString();
    if (can != QLatin1String("yes")) {
      refused(cannot.arg(tr("the system does not allow it (the login manager says \"%1\").").arg(can)));
      return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(LogindService, LogindPath, LogindManager, method);
    call << false;
    WhenAnswered(SystemBus.asyncCall(call), [cannot, refused](const QDBusMessage& reply) {
      if (IsError(reply)) refused(cannot.arg(tr("the system refused (%1).").arg(reply.errorMessage())));
    });
  });
}

void TDesktopSession::RequestPortal() {
  // Without a session bus no fallback is left, and SleepInhibited stays false.
  if (!SessionBus.isConnected()) {
    qCDebug(DesktopLog) << "no session bus for the inhibit portal:" << SessionBus.lastError().message();
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(PortalService, PortalPath, PortalInhibit, QStringLiteral("Inhibit"));
  call << QString() << PortalInhibitSuspend << QVariantMap{{QStringLiteral("reason"), SleepReason}};
  InhibitCall = WhenAnswered(SessionBus.asyncCall(call), [this](const QDBusMessage& reply) { OnPortalReply(reply); });
}

void TDesktopSession::OnPortalReply(const QDBusMessage& reply) {
  InhibitCall = nullptr;
  if (IsError(reply)) {
    qCDebug(DesktopLog) << "no portal inhibitor:" << reply.errorName() << reply.errorMessage();
    // The portal is the last resort: a refusal leaves sleep uninhibited.
    return;
  }
  // The grant lasts until this request object is closed, as ReleaseSleep does.
  const QString request = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
  // Released while pending: the fresh grant is closed at once.
  if (SleepWanted)
    PortalRequest = request;
  else
    ClosePortalRequest(SessionBus, request);
}

}  // namespace mf
