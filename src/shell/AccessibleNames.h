// Names and descriptions for screen readers. Each window names its controls from what a seeing
// user reads beside them: a button's caption, the label that is a control's buddy, a group's
// title; the description is the control's tooltip. A name set by hand (a control showing only
// an icon) is kept.
#pragma once
#include <QWidget>

namespace mf {

// A caption as a name: without its mnemonic "&", the trailing colon of a label and blanks.
QString AccessibleCaption(const QString& caption);

// Names every control under window that has no name yet, and describes it by its tooltip.
// Called again after captions change (a label that follows the output format).
void NameControlsForAccessibility(QWidget& window);

}  // namespace mf
