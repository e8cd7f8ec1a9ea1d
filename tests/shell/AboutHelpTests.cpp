// The About box, the help menu, the links handed to the desktop and the system font rule.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTest>
#include <QTimer>

#include "ShellFixture.h"
#include "shell/DesktopLinks.h"
#include "shell/SystemFont.h"

namespace mf::test {
namespace {

// The About box belongs to the windows Start builds. Its parent is the main form, so it opens
// centred on it.
TEST_F(TShellTest, AboutBoxShowsItsTexts) {
  Start();
  TAboutBox& about = Windows->About();
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(about.parentWidget(), &Form()) << "centred on the main window";
  EXPECT_EQ(about.TitleLabel.text(), "Marrowfin 4.0");
  EXPECT_EQ(about.WebsiteLink.text(), "Visit Kestrovo Website  for More Softwares ");
  EXPECT_EQ(about.SupportLink.text(), "Contact Support Department");
  EXPECT_EQ(about.CloseButton.text(), "OK");
  // Both links show the pointing hand, which marks them as clickable.
  EXPECT_EQ(about.WebsiteLink.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(about.SupportLink.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(about.IconLabel.pixmap().isNull());
}

// The recorder is made before Start, so it catches every URL the windows hand to the desktop, in
// the order handed.
TEST_F(TShellTest, AboutBoxLabelsOpenTheWebSiteAndTheSupportAddress) {
  TUrlRecorder desktop;
  Start();
  TAboutBox& about = Windows->About();
  about.show();
  QTest::mouseClick(&about.WebsiteLink, Qt::LeftButton);
  QTest::mouseClick(&about.SupportLink, Qt::LeftButton);
  // Exactly two URLs: one per click, website first, then the support mailto address.
  ASSERT_EQ(desktop.Urls.size(), 2);
  EXPECT_EQ(desktop.Urls[0], QUrl(QString::fromLatin1(KestrovoWebsite)));
  EXPECT_EQ(desktop.Urls[1].scheme(), "mailto");
  EXPECT_EQ(desktop.Urls[1], QUrl(QString::fromLatin1(SupportMail)));
}

// Open Help and Visit Website each hand one URL to the desktop, in the order triggered.
TEST_F(TShellTest, HelpMenuOpensTheHelpPageTheWebSiteAndTheAboutBox) {
  TUrlRecorder desktop;
  Start();
  TMainWindow& form = Form();

  form.OpenHelpAction.trigger();
  form.VisitWebsiteAction.trigger();
  ASSERT_EQ(desktop.Urls.size(), 2);
  // The help page is a local file in the build's program folder, given as a file URL.
  const QString helpPage = QDir(MF_BIN_DIR).filePath("help.html");
  EXPECT_EQ(desktop.Urls[0], QUrl::fromLocalFile(helpPage));
  QFile page(helpPage);
  // The URL alone is not enough: the file must exist and be the help page.
  ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "the build puts the help page beside the program";
  EXPECT_TRUE(page.readAll().contains("<title>Marrowfin Help</title>"));
  EXPECT_EQ(desktop.Urls[1], QUrl(QString::fromLatin1(KestrovoWebsite)));

  // "About" shows the box modally until OK.
  bool shownModal = false;
  // The zero-delay timer fires inside the modal loop that triggering About starts. It can see the
  // box while shown, and its click on OK lets trigger return; without it the test would block.
  QTimer::singleShot(0, &form, [this, &shownModal] {
    TAboutBox& about = Windows->About();
    shownModal = about.isVisible() && about.isModal();
    about.CloseButton.click();
  });
  form.AboutAction.trigger();
  EXPECT_TRUE(shownModal);
  // After OK the box is hidden again.
  EXPECT_FALSE(Windows->About().isVisible());
}

// ApplySystemFont sets the desktop's general font, family and size, on a widget whose family
// differs.
TEST(SystemFontTest, WindowsTakeTheDesktopsPreferredFontAndNothingElse) {
  const QFont preferred = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  QString other;
  // Any installed family other than the preferred one, compared without regard to case.
  for (const QString& family : QFontDatabase::families())
    if (family.compare(preferred.family(), Qt::CaseInsensitive) != 0) other = family;
  // The test needs at least two font families installed.
  ASSERT_FALSE(other.isEmpty()) << "a second font family is installed";

  QWidget foreign;
  foreign.setFont(QFont(other, 17));
  ApplySystemFont(foreign);
  EXPECT_EQ(foreign.font().family(), preferred.family());
  EXPECT_EQ(foreign.font().pointSizeF(), preferred.pointSizeF());

  // Already the preferred family, in any letter case: left alone, size included.
  QWidget same;
  // Same family in upper case at size 17. The family compare ignores case, so the font is not
  // touched, size 17 included.
  same.setFont(QFont(preferred.family().toUpper(), 17));
  ApplySystemFont(same);
  EXPECT_EQ(same.font().family(), preferred.family().toUpper());
  EXPECT_EQ(same.font().pointSize(), 17);
}

// The main form, the About box and the options window all end up in the desktop's preferred
// family.
TEST_F(TShellTest, TheThreeWindowsUseThePreferredFont) {
  Start();
  const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  EXPECT_EQ(Form().font().family(), family);
  EXPECT_EQ(Windows->About().font().family(), family);
  EXPECT_EQ(Options().font().family(), family);
}

}  // namespace
}  // namespace mf::test
