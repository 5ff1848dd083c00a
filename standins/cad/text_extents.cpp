#include "standins/cad/text_extents.h"

#include <array>

#include "standins/cad/glyph_advance.h"
#include "standins/cad/mtext_layout.h"

namespace gw::cad {

namespace {

struct Frame {
  Point3 topLeft;
  double width;        // W
  double textWidth;    // Wa
  double height;       // Ha
};

Frame frameOf(const TextProps& t) {
  MTextLayout layout = layOutMText(t.contents, t.height, t.referenceWidth, t.lineSpacing);
  int c = (t.attachment - 1) % 3;
  int r = (t.attachment - 1) / 3;
  double w = t.referenceWidth > 0.0 ? t.referenceWidth : layout.width;
  Point3 tl{t.insertion.x - c * w / 2.0, t.insertion.y + r * layout.height / 2.0, t.insertion.z};
  return {tl, w, layout.width, layout.height};
}

}  // namespace

double textAdvance(std::u16string_view text) {
  double sum = 0.0;
  for (char32_t c : codePoints(text)) sum += advanceOf(c);
  return sum;
}

Box textBox(const TextProps& t) {
  double w = t.height * t.widthFactor * textAdvance(t.contents);
  const Point3& p = t.insertion;
  std::array<Point3, 4> corners{Point3{p.x, p.y, p.z}, Point3{p.x + w, p.y, p.z},
                                Point3{p.x + w, p.y + t.height, p.z},
                                Point3{p.x, p.y + t.height, p.z}};
  if (t.rotation != 0.0)
    for (Point3& c : corners) c = rotatedAbout(c, p, t.rotation);
  return Box::around(corners);
}

Box mtextBox(const TextProps& t) {
  Frame f = frameOf(t);
  int c = (t.attachment - 1) % 3;
  double xmin = f.topLeft.x + c * (f.width - f.textWidth) / 2.0;
  return {xmin, f.topLeft.y - f.height, xmin + f.textWidth, f.topLeft.y};
}

Point3 insertionForAttachment(const TextProps& t, int newAttachment) {
  Frame f = frameOf(t);
  int c = (newAttachment - 1) % 3;
  int r = (newAttachment - 1) / 3;
  return {f.topLeft.x + c * f.width / 2.0, f.topLeft.y - r * f.height / 2.0, f.topLeft.z};
}

}  // namespace gw::cad
