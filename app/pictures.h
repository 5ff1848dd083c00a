// The program's pictures, drawn at run time: the seven toolbar pictures, the program icon, the
// tile of the image group boxes and the cool bar's background.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

namespace gw::app {

inline constexpr int kToolbarPictures = 7;

// Pictures 0 to 6 of the toolbar's image list, 16 × 16: Excel→ACAD, ACAD→Excel, Word→ACAD,
// shrink, get the manual, about, end.
QList<QIcon> toolbarPictures();
QIcon programIcon();
// 47 × 42, 24-bit.
QImage groupBoxTile();
QImage coolBarTile();

}  // namespace gw::app
