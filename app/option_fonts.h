// The fonts of the option area. The option controls whose record in the options file carries a
// font of their own ("宋体", 12 pixels, GB2312, bold, black or blue) are drawn in that font from
// the window's creation on, so that restoring the options file, which stores that font
// unchanged, changes nothing on screen. The labels and the option controls that take their
// parent's font show the window's regular "宋体", 12 pixels.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace gw::automation {
struct ControlDesign;
}

namespace gw::app {

// The font and the letters' colour of an option control with a font of its own
// (ControlDesign::ownFont; its record stores Font.* and ParentFont false).
QFont ownFont();
QColor ownFontColour(const automation::ControlDesign& design);

// Gives each option control of `form` that has a font of its own that font; its parts (a radio
// group's buttons, a combo box's field and list) follow it.
void useOwnFonts(QWidget* form);
// Gives the labels and the option controls without a font of their own inside `box` the
// window's regular font; the boxes' captions stay as they are.
void useRegularFontInside(QWidget* box);

}  // namespace gw::app
