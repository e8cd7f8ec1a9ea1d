/*
 * Builds the About dialog: the icon and a title with the version, two clickable links between
 * horizontal rules, and an OK button. The constructor fills member layouts and widgets that live
 * as long as the dialog. It then applies the system font and names the controls for screen
 * readers. The click handlers pass on to the desktop link helpers or close the dialog.
 */
#include "shell/AboutBox.h"

#include "BuildInfo.h"
#include "shell/AccessibleNames.h"
#include "shell/DesktopLinks.h"
#include "shell/ProgramIcon.h"
#include "shell/SystemFont.h"

namespace mf {

// The hints leave only a title and a close button on the frame, and keep the box above other
// windows.
TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("About"));
  setLayout(&FormLayout);
  // A dialog border: the box keeps the size its contents need.
  FormLayout.setSizeConstraint(QLayout::SetFixedSize);
  FormLayout.setContentsMargins(20, 18, 20, 14);
  FormLayout.setSpacing(10);

  // The 64-pixel pixmap matches the label's fixed 64×64 size.
  IconLabel.setPixmap(ProgramPixmap(64));
  IconLabel.setFixedSize(64, 64);
  TitleLabel.setObjectName(QStringLiteral("TitleLabel"));
  TitleLabel.setText(QStringLiteral("Marrowfin " MF_VERSION));
  QFont title = TitleLabel.font();
  // The title is 1.6 times the label's default size, so 9 pt becomes 14.4 pt.
  title.setPointSizeF(title.pointSizeF() * 1.6);
  title.setBold(true);
  TitleLabel.setFont(title);
  TitleLayout.setSpacing(16);
  TitleLayout.addWidget(&IconLabel);
  // Stretch 1 gives the title any spare width, so the icon keeps its size.
  TitleLayout.addWidget(&TitleLabel, 1);
  FormLayout.addLayout(&TitleLayout);

  for (QFrame* bevel : {&TopRule, &BottomRule}) {
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
  }
  WebsiteLink.setObjectName(QStringLiteral("WebsiteLink"));
  WebsiteLink.setText(tr("Visit Kestrovo Website  for More Softwares "));
  // The lambda captures this. The label is a member, so it never outlives the box it calls.
  WebsiteLink.OnClick = [this] { WebsiteLinkClick(); };
  SupportLink.setObjectName(QStringLiteral("SupportLink"));
  SupportLink.setText(tr("Contact Support Department"));
  SupportLink.OnClick = [this] { SupportLinkClick(); };
  FormLayout.addWidget(&TopRule);
  FormLayout.addWidget(&WebsiteLink);
  FormLayout.addWidget(&SupportLink);
  FormLayout.addWidget(&BottomRule);

  CloseButton.setObjectName(QStringLiteral("CloseButton"));
  CloseButton.setText(tr("OK"));
  // As the default button, OK responds to Enter.
  CloseButton.setDefault(true);
  CloseButton.setMinimumWidth(90);
  connect(&CloseButton, &QPushButton::clicked, this, &TAboutBox::CloseButtonClick);
  ButtonLayout.addStretch(1);
  ButtonLayout.addWidget(&CloseButton);
  FormLayout.addLayout(&ButtonLayout);

  // Font and accessible names are applied last, once every child exists, so each control gets
  // them.
  ApplySystemFont(*this);
  NameControlsForAccessibility(*this);
}

// The address lives in the desktop link helper, not in the box.
void TAboutBox::WebsiteLinkClick() { OpenKestrovoWebsite(); }

void TAboutBox::SupportLinkClick() { OpenSupportMail(); }

// accept() closes the box with the Accepted result.
void TAboutBox::CloseButtonClick() { accept(); }

}  // namespace mf
