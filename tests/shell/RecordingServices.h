// Stand-ins for the desktop's services, registered on a private bus: each records what it
// was asked and answers as the real one does (or holds its answer back, or refuses).
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace mf::test {

// Replies a service holds back until the test lets them go.
class THeldReplies {
 public:
  void Hold(QDBusContext& context, const QVariant& answer) {
    context.setDelayedReply(true);
    Held.push_back({context.connection(), context.message().createReply(answer)});
  }
  void SendAll() {
    for (auto& [bus, reply] : Held) bus.send(reply);
    // The replies may carry descriptors; the service keeps no copy of them.
    Held.clear();
  }
  bool Empty() const { return Held.empty(); }

 private:
  std::vector<std::pair<QDBusConnection, QDBusMessage>> Held;
};

class TNotificationService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct TCall {
    QString AppName;
    uint ReplacesId;
    QString Icon;
    QString Summary;
    QString Body;
    QStringList Actions;
    QVariantMap Hints;
    int ExpireTimeoutMs;
  };
  std::vector<TCall> Calls;
  // Never answers: the caller's reply stays pending.
  bool Silent = false;

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int expireTimeoutMs) {
    Calls.push_back({appName, replacesId, icon, summary, body, actions, hints, expireTimeoutMs});
    if (Silent) setDelayedReply(true);
    return static_cast<uint>(Calls.size());
  }
};

// Grants each lock as the write end of a pipe and keeps the read end: the read end hangs up
// when every copy of the write end, the one the caller holds included, is closed.
class TLogindService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  struct TCall {
    QString What;
    QString Who;
    QString Why;
    QString Mode;
  };
  std::vector<TCall> Calls;
  bool Refuse = false;
  bool HoldReplies = false;
  THeldReplies Replies;

  ~TLogindService() override {
    for (int fd : ReadEnds) close(fd);
  }

  // What CanSuspend and CanPowerOff answer ("yes", "no", "challenge", "na"), and whether
  // Suspend and PowerOff themselves are refused; the calls of both, by method name with
  // their "interactive" argument.
  QString CanAnswer = QStringLiteral("yes");
  bool RefuseActions = false;
  QStringList Asked;
  std::vector<std::pair<QString, bool>> Actions;

  size_t Locks() const { return ReadEnds.size(); }
  // Whether lock i (in the order granted) was let go of by everyone holding it.
  bool Released(size_t i) const {
    pollfd end{ReadEnds.at(i), POLLIN, 0};
    return poll(&end, 1, 0) == 1 && (end.revents & POLLHUP);
  }

 public slots:
  QString CanSuspend() { return Can(QStringLiteral("CanSuspend")); }
  QString CanPowerOff() { return Can(QStringLiteral("CanPowerOff")); }
  void Suspend(bool interactive) { Act(QStringLiteral("Suspend"), interactive); }
  void PowerOff(bool interactive) { Act(QStringLiteral("PowerOff"), interactive); }

  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
    Calls.push_back({what, who, why, mode});
    if (Refuse) {
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
      return {};
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
      return {};
    }
    ReadEnds.push_back(ends[0]);
    QDBusUnixFileDescriptor lock(ends[1]);  // a copy of its own
    close(ends[1]);
    if (HoldReplies) Replies.Hold(*this, QVariant::fromValue(lock));
    return lock;
  }

 private:
  QString Can(const QString& method) {
    Asked << method;
    return CanAnswer;
  }
  void Act(const QString& method, bool interactive) {
    Actions.emplace_back(method, interactive);
    if (RefuseActions) sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Operation not permitted"));
  }

  std::vector<int> ReadEnds;
};

class TPortalRequest final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

 public:
  QStringList Closed;

 public slots:
  void Close() { Closed << message().path(); }
};

// The desktop portal's Inhibit: each inhibitor is a request object of its own path.
class TPortalService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

 public:
  struct TCall {
    QString Window;
    uint Flags;
    QVariantMap Options;
    QString Request;
  };
  std::vector<TCall> Calls;
  bool HoldReplies = false;
  THeldReplies Replies;
  TPortalRequest Requests;

 public slots:
  QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options) {
    const QDBusObjectPath request(
        QStringLiteral("/org/freedesktop/portal/desktop/request/test/inhibit%1").arg(Calls.size() + 1));
    Calls.push_back({window, flags, options, request.path()});
    connection().registerObject(request.path(), &Requests, QDBusConnection::ExportAllSlots);
    if (HoldReplies) Replies.Hold(*this, QVariant::fromValue(request));
    return request;
  }
};

// Records the task-bar entry's Update signals from any sender and path, and a marker signal
// a test sends after them: one sender's messages arrive in order, so once the marker is in,
// every update sent before it is too.
class TLauncherListener final : public QObject {
  Q_OBJECT

 public:
  struct TUpdate {
    QString Path;
    QString AppUri;
    QVariantMap Properties;
  };
  std::vector<TUpdate> Updates;
  int Markers = 0;

  static constexpr char MarkerInterface[] = "io.github.marrowfin.Test";

  bool Listen(QDBusConnection bus) {
    return bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                       QStringLiteral("Update"), this, SLOT(Update(QString, QVariantMap, QDBusMessage))) &&
           bus.connect(QString(), QString(), QString::fromLatin1(MarkerInterface), QStringLiteral("Marker"), this,
                       SLOT(Marker()));
  }
  static void SendMarker(QDBusConnection bus) {
    bus.send(QDBusMessage::createSignal(QStringLiteral("/"), QString::fromLatin1(MarkerInterface),
                                        QStringLiteral("Marker")));
  }

 public slots:
  void Update(const QString& appUri, const QVariantMap& properties, const QDBusMessage& message) {
    Updates.push_back({message.path(), appUri, properties});
  }
  void Marker() { ++Markers; }
};

// One connection to a private bus under a name of its own, closed with this object.
class TBusConnection {
 public:
  explicit TBusConnection(const QString& address) : Name(QStringLiteral("desktop-test-%1").arg(++Count)) {
    QDBusConnection::connectToBus(address, Name);
  }
  ~TBusConnection() { QDBusConnection::disconnectFromBus(Name); }
  TBusConnection(const TBusConnection&) = delete;
  TBusConnection& operator=(const TBusConnection&) = delete;

  QDBusConnection Bus() const { return QDBusConnection(Name); }

 private:
  static inline int Count = 0;
  QString Name;
};

// The services a desktop may offer, each on the bus it lives on; gone with this object.
struct TDesktopServices {
  TDesktopServices(const QString& sessionAddress, const QString& systemAddress)
      : SessionSide(sessionAddress), SystemSide(systemAddress) {}

  bool OfferNotifications() {
    return Offer(SessionSide.Bus(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications", Notifications);
  }
  bool OfferLogind() { return Offer(SystemSide.Bus(), "org.freedesktop.login1", "/org/freedesktop/login1", Logind); }
  bool OfferPortal() {
    return Offer(SessionSide.Bus(), "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", Portal);
  }

  TBusConnection SessionSide;
  TBusConnection SystemSide;
  TNotificationService Notifications;
  TLogindService Logind;
  TPortalService Portal;

 private:
  static bool Offer(QDBusConnection bus, const char* service, const char* path, QObject& object) {
    return bus.registerService(QString::fromLatin1(service)) &&
           bus.registerObject(QString::fromLatin1(path), &object, QDBusConnection::ExportAllSlots);
  }
};

}  // namespace mf::test
