#include "app/option_fonts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/fonts.h"
#include "automation/option_controls.h"
#include "widgets/framework_colors.h"
#include "widgets/round_button.h"

namespace gw::app {

namespace {

// The option control with a font of its own that `widget` is, or is a part of, inside `box`.
bool insideControlWithOwnFont(const QWidget* widget, const QWidget* box) {
  for (const QWidget* w = widget; w != nullptr && w != box; w = w->parentWidget()) {
    const automation::ControlDesign* design =
        automation::findOptionControl(w->objectName().toStdString());
    if (design != nullptr && design->ownFont) return true;
  }
  return false;
}

// A control placed without a layout takes the size its text needs in its font.
void fitToText(QWidget* widget) {
  if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QCheckBox*>(widget) != nullptr ||
      qobject_cast<QRadioButton*>(widget) != nullptr)
    widget->adjustSize();
}

}  // namespace

QFont ownFont() {
  // 12 pixels high, bold. The GB2312 character set is the face's: fontconfig gives "宋体" an
  // installed face that holds the Chinese characters.
  return songFont(12, true);
}

QColor ownFontColour(const automation::ControlDesign& design) {
  return widgets::toQColor(design.fontColour);
}

void useOwnFonts(QWidget* form) {
  for (const automation::ControlDesign& design : automation::optionControls()) {
    if (!design.ownFont) continue;
    auto* control = form->findChild<QWidget*>(
        QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
    if (control == nullptr) continue;
    control->setFont(ownFont());
    QPalette letters = control->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      letters.setColor(role, ownFontColour(design));
    control->setPalette(letters);
    fitToText(control);
  }
}

void useRegularFontInside(QWidget* box) {
  for (QWidget* child : box->findChildren<QWidget*>()) {
    if (qobject_cast<QGroupBox*>(child) != nullptr) continue;
    if (qobject_cast<widgets::TDdhRoundBtn*>(child) != nullptr) continue;
    if (insideControlWithOwnFont(child, box)) continue;
    child->setFont(songFont(12));
    fitToText(child);
  }
}

}  // namespace gw::app
