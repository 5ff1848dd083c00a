// The faces texts are drawn in, at one reference size, with what laying out needs of them.
// A text's height is the height of its capital letters; a CJK character's ink stands one text
// height tall on the baseline, as a big font's characters do.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "programs/cad/core/font_faces.h"

namespace gw::programs::cad {

// Maps the Chinese faces a drawing names ("宋体", "黑体") to installed ones. Call once,
// after the application object exists.
void installCadFontSubstitutions();

// One face at the reference size.
struct Face {
  QFont font;
  QFontMetricsF metrics;
  double unitPx = 1.0;          // pixels of the font that make one text height
  double baselineLiftPx = 0.0;  // pixels the glyphs are raised to stand on the baseline

  // The advance of one character in pixels. Each character is measured once: a text of
  // millions of characters holds only a few thousand different ones.
  double advanceOf(char32_t c) const;
  mutable std::unordered_map<char32_t, double> measured;  // what advanceOf measured so far
};

class FontBook {
 public:
  const Face& latin(const FontFaces& faces);
  const Face& cjk(const FontFaces& faces);

 private:
  const Face& face(const std::string& family, bool bold, bool italic, bool cjk);
  std::map<std::tuple<std::string, bool, bool, bool>, std::unique_ptr<Face>> faces_;
};

}  // namespace gw::programs::cad
