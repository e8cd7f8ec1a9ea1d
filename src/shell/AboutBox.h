// TAboutBox, the About box: the program's name and version, and links to the maker's web
// site and support address.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ClickableLabel.h"

namespace mf {

class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  // Centred on Owner, the main window, whenever it is shown.
  explicit TAboutBox(QWidget* owner);

  void WebsiteLinkClick();
  void SupportLinkClick();
  void CloseButtonClick();

  // Members follow their containers; see MainWindow.h.
  QVBoxLayout FormLayout;
  QHBoxLayout TitleLayout;
  QLabel IconLabel;  // the program icon
  QLabel TitleLabel;
  QFrame TopRule;
  TClickableLabel WebsiteLink;
  TClickableLabel SupportLink;
  QFrame BottomRule;
  QHBoxLayout ButtonLayout;
  QPushButton CloseButton;
};

}  // namespace mf
