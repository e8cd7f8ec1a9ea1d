// The window's desktop services over D-Bus: the notification at a batch's end, the progress
// on the task bar and the sleep inhibitor, against recording services on private buses (one
// standing for the session bus, one for the system bus).
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrivateBus.h"
#include "RecordingServices.h"
#include "shell/DesktopSession.h"

namespace mf::test {
namespace {

const QString Summary = QStringLiteral("All Conversions Completed");
const QString Body = QStringLiteral("5 files converted, 1 failed");
const QString Reason = QStringLiteral("Converting 5 files");

// Nothing here may wait for a reply: an answer that never comes would cost the D-Bus
// timeout (25 s), a slow one its delay.
constexpr qint64 PromptMs = 500;
constexpr int ReplyWaitMs = 5000;

// Warnings and worse that Qt reports while it lives.
class TWarningLog {
 public:
  TWarningLog() {
    Current = this;
    Previous = qInstallMessageHandler(&Record);
  }
  ~TWarningLog() {
    qInstallMessageHandler(Previous);
    Current = nullptr;
  }
  QStringList Lines;

 private:
  static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) Current->Lines << text;
    if (Current->Previous) Current->Previous(type, context, text);
  }
  static inline TWarningLog* Current = nullptr;
  QtMessageHandler Previous;
};

class TDesktopSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SessionDaemon.Address().empty()) << SessionDaemon.Error();
    ASSERT_FALSE(SystemDaemon.Address().empty()) << SystemDaemon.Error();
    ASSERT_TRUE(ClientSession.Bus().isConnected() && ClientSystem.Bus().isConnected());
  }

  QString SessionAddress() const { return QString::fromStdString(SessionDaemon.Address()); }
  QString SystemAddress() const { return QString::fromStdString(SystemDaemon.Address()); }

  std::unique_ptr<TDesktopServices> NewServices() {
    return std::make_unique<TDesktopServices>(SessionAddress(), SystemAddress());
  }
  // The window's side, on the two buses (or on one that cannot be reached, when no system
  // bus is to be had).
  std::unique_ptr<TDesktopSession> NewSession(bool systemBus = true) {
    return std::make_unique<TDesktopSession>(ClientSession.Bus(), systemBus ? ClientSystem.Bus() : NoBus.Bus());
  }

  TPrivateBus SessionDaemon;
  TPrivateBus SystemDaemon;
  TBusConnection ClientSession{SessionAddress()};
  TBusConnection ClientSystem{SystemAddress()};
  TBusConnection NoBus{QStringLiteral("unix:path=/nonexistent/marrowfin-test-bus")};
};

TEST_F(TDesktopSessionTest, NotifyReachesTheNotificationServiceAsMarrowfin) {
  auto services = NewServices();
  ASSERT_TRUE(services->OfferNotifications());
  TWarningLog warnings;
  auto session = NewSession();

  session->Notify(Summary, Body);

  const auto& calls = services->Notifications.Calls;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, ReplyWaitMs));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].AppName, QStringLiteral("Marrowfin"));
  EXPECT_EQ(calls[0].ReplacesId, 0u);
  EXPECT_EQ(calls[0].Summary, Summary);
  EXPECT_EQ(calls[0].Body, Body);
  EXPECT_TRUE(calls[0].Actions.isEmpty());
  EXPECT_EQ(calls[0].Hints.value(QStringLiteral("desktop-entry")).toString(),
            QStringLiteral("io.github.marrowfin.Marrowfin"));
  EXPECT_EQ(calls[0].ExpireTimeoutMs, -1);
  QTest::qWait(50);  // the reply comes back
  EXPECT_TRUE(warnings.Lines.isEmpty()) << warnings.Lines.join('\n').toStdString();
}

// As the window makes it: on the program's own session and system buses (here the test
// program's private bus, both).
TEST_F(TDesktopSessionTest, TheWindowsSessionTalksOnTheProgramsBuses) {
  TDesktopServices services(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                            qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));
  ASSERT_TRUE(services.OfferNotifications() && services.OfferLogind());
  TDesktopSession session;
  session.Notify(Summary, Body);
  session.InhibitSleep(Reason);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return session.SleepInhibited() && !services.Notifications.Calls.empty(); }, ReplyWaitMs));
  EXPECT_EQ(services.Notifications.Calls[0].Body, Body);
  session.ReleaseSleep();
  EXPECT_TRUE(QTest::qWaitFor([&] { return services.Logind.Released(0); }, ReplyWaitMs));
}

// Whatever the desktop has, or has not: every call returns at once, the window hears of no
// failure, and its end waits for nothing.
TEST_F(TDesktopSessionTest, EveryCallReturnsAtOnceAndQuietlyWhatEverTheDesktopOffers) {
  enum TOffer { NoBusAtAll, NoServices, ServicesThatNeverAnswer };
  const struct {
    const char* Name;
    TOffer Offer;
  } cases[] = {{"no bus at all", NoBusAtAll},
               {"buses without the services", NoServices},
               {"services that never answer", ServicesThatNeverAnswer}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto services = NewServices();
    if (c.Offer == ServicesThatNeverAnswer) {
      services->Notifications.Silent = true;
      services->Logind.HoldReplies = true;
      ASSERT_TRUE(services->OfferNotifications() && services->OfferLogind());
    }
    TWarningLog warnings;
    QElapsedTimer clock;
    clock.start();
    auto session = c.Offer == NoBusAtAll ? std::make_unique<TDesktopSession>(NoBus.Bus(), NoBus.Bus()) : NewSession();
    session->InhibitSleep(Reason);
    session->SetProgress(0.25, 3);
    session->SetProgress(0.75, 1);
    session->Notify(Summary, Body);
    session->ClearProgress();
    session->ReleaseSleep();
    EXPECT_LT(clock.elapsed(), PromptMs);
    if (c.Offer == ServicesThatNeverAnswer) {
      // Both calls went out, and are still unanswered when the window goes.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !services->Notifications.Calls.empty() && !services->Logind.Calls.empty(); }, ReplyWaitMs));
    } else {
      QTest::qWait(100);  // the refusals come back
    }
    EXPECT_FALSE(session->SleepInhibited());
    clock.restart();
    session.reset();
    EXPECT_LT(clock.elapsed(), PromptMs);
    services->Logind.Replies.SendAll();
    QTest::qWait(50);
    EXPECT_TRUE(warnings.Lines.isEmpty()) << warnings.Lines.join('\n').toStdString();
  }
}

// One step of the window: a progress report, or a clear (Fraction empty).
struct TProgressStep {
  std::optional<double> Fraction;
  int FilesLeft = -1;
};

// An update as "key=value" pairs in key order, with the value's D-Bus type where it is not
// the obvious one, e.g. "count=3(x) count-visible=true progress=0.5 progress-visible=true".
std::string UpdateText(const QVariantMap& properties) {
  QStringList pairs;
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    QString value = it.value().toString();
    if (it.value().typeId() == QMetaType::LongLong)
      value += QStringLiteral("(x)");
    else if (it.value().typeId() == QMetaType::Int)
      value += QStringLiteral("(i)");
    pairs << it.key() + QLatin1Char('=') + value;
  }
  return pairs.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TDesktopSessionTest, TaskBarProgressIsSentWhenTheShownValueChanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::optional<double> clear;
  const struct {
    const char* Name;
    std::vector<TProgressStep> Steps;
    std::vector<std::string> Sent;
  } cases[] = {
      {"whole percents only",
       {{0.0}, {0.004}, {0.0099}, {0.01}, {0.5}, {0.5049}, {0.999}, {1.0}},
       {"count-visible=false progress=0 progress-visible=true",
        "count-visible=false progress=0.01 progress-visible=true",
        "count-visible=false progress=0.5 progress-visible=true",
        "count-visible=false progress=0.999 progress-visible=true",
        "count-visible=false progress=1 progress-visible=true"}},
      {"outside 0..1",
       {{-0.5}, {0.0}, {1.7}, {1.0}, {nan}},
       {"count-visible=false progress=0 progress-visible=true", "count-visible=false progress=1 progress-visible=true",
        "count-visible=false progress=0 progress-visible=true"}},
      {"files left as the badge",
       {{0.2, 3}, {0.2, 3}, {0.205, 3}, {0.2, 2}, {0.2, 0}, {0.2, -1}},
       {"count=3(x) count-visible=true progress=0.2 progress-visible=true",
        "count=2(x) count-visible=true progress=0.2 progress-visible=true",
        "count-visible=false progress=0.2 progress-visible=true"}},
      {"cleared once, and shown again",
       {{clear}, {0.3}, {clear}, {clear}, {0.3}},
       {"count-visible=false progress=0.3 progress-visible=true", "count-visible=false progress-visible=false",
        "count-visible=false progress=0.3 progress-visible=true"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto services = NewServices();
    TLauncherListener listener;
    ASSERT_TRUE(listener.Listen(services->SessionSide.Bus()));
    auto session = NewSession();
    for (const TProgressStep& step : c.Steps) {
      if (step.Fraction)
        session->SetProgress(*step.Fraction, step.FilesLeft);
      else
        session->ClearProgress();
    }
    TLauncherListener::SendMarker(ClientSession.Bus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Markers == 1; }, ReplyWaitMs));
    std::vector<std::string> sent;
    for (const auto& update : listener.Updates) {
      EXPECT_EQ(update.Path, QStringLiteral("/io/github/marrowfin/Marrowfin/LauncherEntry"));
      EXPECT_EQ(update.AppUri, QStringLiteral("application://io.github.marrowfin.Marrowfin.desktop"));
      sent.push_back(UpdateText(update.Properties));
    }
    EXPECT_EQ(sent, c.Sent);
  }
}

TEST_F(TDesktopSessionTest, TheBarIsClearedWhenTheWindowGoes) {
  auto services = NewServices();
  TLauncherListener listener;
  ASSERT_TRUE(listener.Listen(services->SessionSide.Bus()));
  auto session = NewSession();
  session->SetProgress(0.4, 2);
  session.reset();
  TLauncherListener::SendMarker(ClientSession.Bus());
  ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Markers == 1; }, ReplyWaitMs));
  ASSERT_EQ(listener.Updates.size(), 2u);
  EXPECT_EQ(UpdateText(listener.Updates[1].Properties), "count-visible=false progress-visible=false");
}

// Where the lock comes from, how the window lets it go, and whether the grant arrived before
// that: in every case the lock is taken once, holds until then, and ends promptly after.
TEST_F(TDesktopSessionTest, TheSleepLockHoldsUntilReleasedFromLogindOrElseThePortal) {
  enum TDesktop { Logind, LogindRefuses, NoLogind, NoSystemBus };
  const struct {
    const char* Name;
    TDesktop Desktop;
  } desktops[] = {{"logind", Logind},
                  {"logind refuses, the portal", LogindRefuses},
                  {"no logind, the portal", NoLogind},
                  {"no system bus, the portal", NoSystemBus}};
  for (const auto& desktop : desktops) {
    for (const bool byDestruction : {false, true}) {
      for (const bool grantAfterRelease : {false, true}) {
        SCOPED_TRACE(std::string(desktop.Name) + (byDestruction ? ", released by destruction" : ", ReleaseSleep") +
                     (grantAfterRelease ? ", granted after the release" : ""));
        auto services = NewServices();
        services->Logind.Refuse = desktop.Desktop == LogindRefuses;
        services->Logind.HoldReplies = services->Portal.HoldReplies = grantAfterRelease;
        const bool logindThere = desktop.Desktop == Logind || desktop.Desktop == LogindRefuses;
        if (logindThere) {
          ASSERT_TRUE(services->OfferLogind());
        }
        ASSERT_TRUE(services->OfferPortal());
        const bool fromLogind = desktop.Desktop == Logind;
        TWarningLog warnings;
        auto session = NewSession(desktop.Desktop != NoSystemBus);

        QElapsedTimer clock;
        clock.start();
        session->InhibitSleep(Reason);
        session->InhibitSleep(QStringLiteral("a second batch"));
        EXPECT_LT(clock.elapsed(), PromptMs);
        const auto asked = [&] {
          return fromLogind ? !services->Logind.Calls.empty() : !services->Portal.Calls.empty();
        };
        ASSERT_TRUE(QTest::qWaitFor(asked, ReplyWaitMs));
        if (fromLogind) {
          ASSERT_EQ(services->Logind.Calls.size(), 1u);
          const auto& call = services->Logind.Calls[0];
          EXPECT_EQ(call.What, QStringLiteral("sleep"));
          EXPECT_EQ(call.Who, QStringLiteral("Marrowfin"));
          EXPECT_EQ(call.Why, Reason);
          EXPECT_EQ(call.Mode, QStringLiteral("block"));
        } else {
          ASSERT_EQ(services->Portal.Calls.size(), 1u);
          const auto& call = services->Portal.Calls[0];
          EXPECT_EQ(call.Window, QString());
          EXPECT_EQ(call.Flags, 4u);
          EXPECT_EQ(call.Options.value(QStringLiteral("reason")).toString(), Reason);
        }
        const auto released = [&] {
          return fromLogind ? services->Logind.Locks() == 1 && services->Logind.Released(0)
                            : services->Portal.Requests.Closed == QStringList{services->Portal.Calls[0].Request};
        };

        if (!grantAfterRelease) {
          ASSERT_TRUE(QTest::qWaitFor([&] { return session->SleepInhibited(); }, ReplyWaitMs));
          QTest::qWait(50);
          EXPECT_FALSE(released()) << "let go of while the batch runs";
        }
        clock.restart();
        if (byDestruction)
          session.reset();
        else
          session->ReleaseSleep();
        EXPECT_LT(clock.elapsed(), PromptMs);
        if (session) {
          EXPECT_FALSE(session->SleepInhibited());
        }
        services->Logind.Replies.SendAll();
        services->Portal.Replies.SendAll();
        EXPECT_TRUE(QTest::qWaitFor(released, ReplyWaitMs)) << "still held after the release";
        if (session) {
          EXPECT_FALSE(session->SleepInhibited());
        }
        // Whichever way it went, only one lock was ever asked for from the one that gave it.
        EXPECT_EQ(services->Logind.Calls.size(), logindThere ? 1u : 0u);
        EXPECT_EQ(services->Portal.Calls.size(), fromLogind ? 0u : 1u);
        EXPECT_TRUE(warnings.Lines.isEmpty()) << warnings.Lines.join('\n').toStdString();
      }
    }
  }
}

// Batches one after another: the lock of a batch that ended is gone before the next one's is
// taken; a batch that starts again before the first grant arrived keeps that grant.
TEST_F(TDesktopSessionTest, ASecondBatchHoldsOneLockAtATime) {
  auto services = NewServices();
  ASSERT_TRUE(services->OfferLogind());
  services->Logind.HoldReplies = true;
  auto session = NewSession();
  const auto& logind = services->Logind;

  session->InhibitSleep(Reason);
  session->ReleaseSleep();
  session->InhibitSleep(Reason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !logind.Calls.empty(); }, ReplyWaitMs));
  services->Logind.Replies.SendAll();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->SleepInhibited(); }, ReplyWaitMs));
  QTest::qWait(50);
  EXPECT_EQ(logind.Calls.size(), 1u);
  EXPECT_FALSE(logind.Released(0));

  services->Logind.HoldReplies = false;
  session->ReleaseSleep();
  session->InhibitSleep(Reason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logind.Locks() == 2 && session->SleepInhibited(); }, ReplyWaitMs));
  EXPECT_TRUE(logind.Released(0));
  QTest::qWait(50);
  EXPECT_FALSE(logind.Released(1));
  EXPECT_EQ(logind.Calls.size(), 2u);
}

}  // namespace
}  // namespace mf::test
