// The faces the window asks for by name and the Song/Ming faces the desktop has for them.
#pragma once

#include <QFont>

namespace gw::app {

// "宋体" and "隶书" are found under their own names where installed, otherwise in an installed
// Chinese face.
void installFontSubstitutions();

QFont songFont(int pixels, bool bold = false);  // 宋体
QFont liShuFont(int pixels);                    // 隶书

}  // namespace gw::app
