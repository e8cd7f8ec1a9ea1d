#include "shell/AccessibleNames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace mf {

namespace {

// The name a control gets from its own caption, or from the label whose buddy it is.
QString CaptionOf(const QWidget& control, const QList<QLabel*>& labels) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
    if (!button->text().isEmpty() && button->text() != QLatin1String("...")) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  for (const QLabel* label : labels)
    if (label->buddy() == &control) return label->text();
  return {};
}

}  // namespace

QString AccessibleCaption(const QString& caption) {
  QString text = caption;
  // "&&" is a shown ampersand, a single "&" marks the mnemonic.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
  text.remove(trailingColon);
  return text.simplified();
}

void NameControlsForAccessibility(QWidget& window) {
  const QList<QLabel*> labels = window.findChildren<QLabel*>();
  // A name that came from a caption is renewed when the caption changes; one set by hand stays.
  static const char* const derivedName = "mfDerivedAccessibleName";
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(control)) continue;
    const bool derived = control->property(derivedName).toBool();
    if (control->accessibleName().isEmpty() || derived) {
      const QString name = AccessibleCaption(CaptionOf(*control, labels));
      if (!name.isEmpty()) {
        control->setAccessibleName(name);
        control->setProperty(derivedName, true);
      }
    }
    if (control->accessibleDescription().isEmpty() && !control->toolTip().isEmpty())
      control->setAccessibleDescription(control->toolTip());
  }
}

}  // namespace mf
