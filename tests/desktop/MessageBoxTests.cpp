// Every message the window can show, in a real box on a real desktop: the whole text inside
// the box, and the whole title in the title bar the window manager draws.
#include <gtest/gtest.h>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ShellFixture.h"
#include "shell/BatchController.h"
#include "shell/DialogPrompt.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"

namespace mf::test {
namespace {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

struct TWindowTree {
  xcb_window_t Parent = XCB_NONE;
  std::vector<xcb_window_t> Children;
};

TWindowTree Tree(xcb_window_t window) {
  TWindowTree tree;
  TReply<xcb_query_tree_reply_t> reply(
      xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), window), nullptr), &std::free);
  if (!reply) return tree;
  tree.Parent = reply->parent;
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  tree.Children.assign(children, children + xcb_query_tree_children_length(reply.get()));
  return tree;
}

// The window's size, or 0x0 when it is not shown.
QSize ShownSize(xcb_window_t window) {
  TReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), window), nullptr),
      &std::free);
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return {};
  TReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr), &std::free);
  return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

QString NetWmName(xcb_window_t window) {
  const auto atom = [](const char* name) {
    TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
  };
  TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          Connection(), xcb_get_property(Connection(), 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
          nullptr),
      &std::free);
  if (!reply) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

// The room the window manager gives a window's title: its frame holds the window and a title
// bar as wide, whose widest part is the label the title is drawn in. 0 while it has none.
int TitleRoom(xcb_window_t client) {
  const QSize clientSize = ShownSize(client);
  const xcb_window_t frame = Tree(client).Parent;
  for (xcb_window_t part : Tree(frame).Children) {
    const QSize bar = ShownSize(part);
    if (part == client || bar.width() != clientSize.width() || bar.height() >= clientSize.height()) continue;
    int widest = 0;
    for (xcb_window_t piece : Tree(part).Children) {
      const QSize size = ShownSize(piece);
      if (size.height() > bar.height() / 2) widest = std::max(widest, size.width());
    }
    if (widest > 0) return widest;
  }
  return 0;
}

// What the title bar's font (the window manager's settings of the test's main) needs for the
// title, in the screen's pixels; the window manager's font does not scale with the program.
int TitleNeeded(const QString& title) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);  // 9 points at 96 dots per inch
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title);
}

struct TShownBox {
  QString Title;  // as the window manager has it
  QString Text;
  bool Wraps = false;
  QSize TextNeeds;  // the label's own need: one line, or its lines at its width
  QSize TextGets;
  bool TextInsideBox = false;
  int TitleNeeds = 0;
  int TitleGets = 0;
  qreal Scale = 1;
  bool ButtonsWhole = true;  // every button at least as wide as its caption needs
};

// The box open now, once the window manager has framed it; then it is answered No (or OK).
std::optional<TShownBox> MeasureAndClose() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return std::nullopt;
  std::optional<TShownBox> shown;
  if (QTest::qWaitForWindowExposed(box) &&
      QTest::qWaitFor([box] { return TitleRoom(box->winId()) > 0 && !NetWmName(box->winId()).isEmpty(); })) {
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown.emplace();
    shown->Title = NetWmName(box->winId());
    shown->Text = box->text();
    shown->Scale = box->devicePixelRatio();
    if (label) {
      shown->Wraps = label->wordWrap();
      const QRect area = label->contentsRect();
      shown->TextGets = area.size();
      shown->TextNeeds = label->wordWrap()
                             ? label->fontMetrics()
                                   .boundingRect(QRect(0, 0, area.width(), 100000),
                                                 int(label->alignment()) | Qt::TextWordWrap, label->text())
                                   .size()
                             : label->sizeHint();
      shown->TextInsideBox = box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
    }
    for (const QAbstractButton* button : box->buttons())
      if (button->width() < button->sizeHint().width()) shown->ButtonsWhole = false;
    shown->TitleNeeds = TitleNeeded(shown->Title);
    shown->TitleGets = TitleRoom(box->winId());
  }
  box->done(QMessageBox::No);
  return shown;
}

// A message of the main window in the language loaded now.
QString Tr(const char* source) { return QCoreApplication::translate("mf::TMainWindow", source); }

class TMessageBoxTest : public TShellTest {
 protected:
  // Each message the window's code shows, with long but ordinary names in it, in a real box.
  void ExpectEveryMessageFits() {
    TMainWindow& form = Start().Main();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TDialogPrompt prompt;
    const QString folder = QStringLiteral("/home/someone/Videos/Converted for the television in the living room");
    const QString file = folder + QStringLiteral("/holiday_1080p (stopped at 0-00-05).mp4");
    const QString help = QDir(QStringLiteral(MF_BIN_DIR)).filePath(QStringLiteral("help.html"));
    const QStringList informations = {
        Tr("Some files are missing. Please re-install this software"),
        Tr("Files are being converted. Stop the conversion first, then close the window."),
        Tr("The help file is missing: %1").arg(help),
        Tr("No program is set up to open web pages. The help is the file %1, which any web browser opens.").arg(help),
        Tr("Please select an output folder!"),
        OutputFolderMissingText(folder),
        Tr("No file manager is set up to open folders. The converted files are in %1").arg(folder),
        Tr("The converted file is no longer there: %1").arg(file),
        Tr("No program is set up to open %1").arg(file),
        Tr("Please Add Files To Convert!"),
        Tr("No files are checked."),
        Tr("Fail to add file to list!"),
        BatchEndText(3, 0, 0),
        BatchEndText(1, 0, 0),
        BatchEndText(4, 1, 0),
        BatchEndText(0, 2, 1),
        QCoreApplication::translate("mf::TDesktopSession", "The computer cannot be suspended: %1")
            .arg(QCoreApplication::translate("mf::TDesktopSession",
                                             "the system does not allow it (the login manager says \"%1\").")
                     .arg(QStringLiteral("challenge"))),
        QCoreApplication::translate("mf::TDesktopSession", "The computer cannot be powered off: %1")
            .arg(QCoreApplication::translate("mf::TDesktopSession", "the system refused (%1).")
                     .arg(QStringLiteral("Interactive authentication required."))),
    };
    std::vector<std::pair<QString, std::function<void()>>> boxes;
    for (const QString& text : informations) boxes.emplace_back(text, [&, text] { prompt.Information(&form, text); });
    const QString question = Tr("Stop all conversions?");
    boxes.emplace_back(question, [&] { prompt.Confirmation(&form, Tr("Confirmation"), question); });
    const QString restore = Tr("Restore the %1 files from last time?").arg(12);
    boxes.emplace_back(restore, [&] { prompt.Confirmation(&form, Tr("Restore List"), restore); });
    const QString countDown =
        BatchEndHeadline(2, 0) + QLatin1Char('\n') + Tr("The computer will be powered off in %1 s.");
    boxes.emplace_back(countDown.arg(WhenDoneCountDownSeconds), [&] {
      EXPECT_FALSE(prompt.CountDown(&form, Tr("When Done"), countDown, WhenDoneCountDownSeconds));
    });

    for (const auto& [text, show] : boxes) {
      SCOPED_TRACE(text.toStdString());
      std::optional<TShownBox> shown;
      QTimer::singleShot(0, [&] { shown = MeasureAndClose(); });
      show();
      ASSERT_TRUE(shown) << "the box was not shown, or the window manager did not frame it";
      EXPECT_EQ(shown->Text, text);
      EXPECT_TRUE(shown->TextInsideBox);
      EXPECT_LE(shown->TextNeeds.width(), shown->TextGets.width()) << (shown->Wraps ? "a line" : "the text");
      EXPECT_LE(shown->TextNeeds.height(), shown->TextGets.height()) << "lines";
      EXPECT_TRUE(shown->Title.endsWith(QStringLiteral(" \u2014 Marrowfin"))) << shown->Title.toStdString();
      EXPECT_LE(shown->TitleNeeds, shown->TitleGets) << shown->Title.toStdString() << " at scale " << shown->Scale;
      EXPECT_TRUE(shown->ButtonsWhole) << "a button's caption is cut off";
    }
  }
};

TEST_F(TMessageBoxTest, EveryMessageOfTheWindowFitsItsBoxAndTitleBar) { ExpectEveryMessageFits(); }

TEST_F(TMessageBoxTest, EveryGermanMessageFitsItsBoxAndTitleBar) {
  const TTranslators german(QStringLiteral(MF_BIN_DIR), QLocale(QStringLiteral("de_DE")));
  ASSERT_EQ(german.Language, QStringLiteral("de"));
  // The texts are German, the standard buttons too.
  ASSERT_EQ(Tr("No files are checked."), QStringLiteral("Keine Datei ist angehakt."));
  ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
  ExpectEveryMessageFits();
}

}  // namespace
}  // namespace mf::test
