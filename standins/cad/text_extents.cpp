#include "standins/cad/text_extents.h"

#include <array>
#include <cmath>

#include "codecs/mtext/text_string_tokens.h"
#include "platform/text.h"
#include "standins/cad/glyph_advance.h"
#include "standins/cad/mtext_layout.h"

namespace gw::cad {

namespace {

struct Frame {
  Point3 topLeft;
  double width;      // W
  double textWidth;  // Wa
  double height;     // Ha
};

// An MTEXT's layout (see mtext_layout.h).
MTextLayout layoutOf(const TextProps& t) {
  return layOutMText(t.contents, t.height, t.referenceWidth, t.lineSpacing);
}

Frame frameOf(const TextProps& t) {
  const MTextLayout layout = layoutOf(t);
  int c = (t.attachment - 1) % 3;
  int r = (t.attachment - 1) / 3;
  double w = t.referenceWidth > 0.0 ? t.referenceWidth : layout.width;
  Point3 tl{t.insertion.x - c * w / 2.0, t.insertion.y + r * layout.height / 2.0, t.insertion.z};
  return {tl, w, layout.width, layout.height};
}

}  // namespace

double textAdvance(std::u16string_view text) {
  // Read by the TEXT tokenizer, so that a %% code is as wide as the character it stands for
  // and a switch of underline or overline takes no room; character by character, so that a
  // text of millions of characters is not copied to be measured.
  double sum = 0.0;
  mtext::TextStringTokenizer tokens(text);
  for (mtext::Token token; tokens.next(token);)
    for (std::size_t i = 0; i < token.text.size();) sum += advanceOf(nextCodePoint(token.text, i));
  return sum;
}

Box textBox(const TextProps& t) {
  const Point3& p = t.insertion;
  if (t.spanEnd) {
    const Point3& e = *t.spanEnd;
    const double length = std::hypot(e.x - p.x, e.y - p.y);
    if (length > 0.0) {
      // Up from the baseline, at right angles to it.
      const double ux = -(e.y - p.y) / length * t.height;
      const double uy = (e.x - p.x) / length * t.height;
      const std::array<Point3, 4> corners{Point3{p.x, p.y, p.z}, Point3{e.x, e.y, p.z},
                                          Point3{e.x + ux, e.y + uy, p.z},
                                          Point3{p.x + ux, p.y + uy, p.z}};
      return Box::around(corners);
    }
  }
  double w = t.height * t.widthFactor * textAdvance(t.contents);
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
  double xmax = xmin + f.textWidth;
  double ymin = f.topLeft.y - f.height;
  double ymax = f.topLeft.y;
  if (t.rotation == 0.0) return {xmin, ymin, xmax, ymax};
  std::array<Point3, 4> corners{Point3{xmin, ymin, 0.0}, Point3{xmax, ymin, 0.0},
                                Point3{xmax, ymax, 0.0}, Point3{xmin, ymax, 0.0}};
  for (Point3& corner : corners) corner = rotatedAbout(corner, t.insertion, t.rotation);
  return Box::around(corners);
}

Point3 insertionForAttachment(const TextProps& t, int newAttachment) {
  Frame f = frameOf(t);
  int c = (newAttachment - 1) % 3;
  int r = (newAttachment - 1) / 3;
  Point3 at{f.topLeft.x + c * f.width / 2.0, f.topLeft.y - r * f.height / 2.0, f.topLeft.z};
  return t.rotation == 0.0 ? at : rotatedAbout(at, t.insertion, t.rotation);
}

}  // namespace gw::cad
