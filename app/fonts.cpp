/*
 * Maps the two Chinese face names the window asks for to installed Chinese faces, and builds fonts
 * by those names at a pixel size, so they resolve through the substitutions once
 * installFontSubstitutions has run.
 */
#include "app/fonts.h"

#include <QStringList>

namespace gw::app {

void installFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                      QStringLiteral("WenQuanYi Zen Hei")});
  QFont::insertSubstitutions(QStringLiteral("隶书"), {QStringLiteral("WenQuanYi Zen Hei"),
                                                      QStringLiteral("AR PL UMing CN")});
}

QFont songFont(int pixels, bool bold) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont liShuFont(int pixels) {
  QFont font(QStringLiteral("隶书"));
  font.setPixelSize(pixels);
  return font;
}

}  // namespace gw::app
