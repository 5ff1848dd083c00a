/*
 * Reads the TextLook of a text record from its DXF group codes, decoding the style name with the
 * document's codec. For MTEXT only the style and rotation are read. A record of another type that
 * is read as MTEXT yields only its style. For TEXT, the justification codes are clamped to their
 * known ranges and the mirroring bits are split out of group 71.
 */
#include "programs/cad/core/text_look.h"

#include <cmath>
#include <numbers>

namespace gw::programs::cad {

namespace {

namespace dxf = gw::cad::dxf;

constexpr std::int64_t kBackward = 2;
constexpr std::int64_t kUpsideDown = 4;

// A present but unparsable tag gives nothing, and so do NaN and infinity.
std::optional<double> number(const dxf::Record& r, int code) {
  const dxf::Tag* t = r.find(code);
  if (!t) return std::nullopt;
  std::optional<double> v = t->toDouble();
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

// A missing or unparsable tag reads as 0, so no mirroring and left/baseline justification.
int integer(const dxf::Record& r, int code) {
  const dxf::Tag* t = r.find(code);
  return t ? static_cast<int>(t->toInteger().value_or(0)) : 0;
}

}  // namespace

TextLook textLookOf(const dxf::Document& document, const dxf::Record& record, bool mtext) {
  TextLook look;
  if (const dxf::Tag* style = record.find(7))
    look.style = document.codec().decode(style->trimmed());
  const std::optional<double> dx = number(record, 11);
  const std::optional<double> dy = number(record, 21);
  if (mtext) {
    if (record.type() != "MTEXT") return look;  // R12: TEXT lines, only the style counts
    // A zero direction vector has no angle, so it falls through to group 50. Example: direction
    // (0,1) gives π/2.
    if (dx && dy && (*dx != 0.0 || *dy != 0.0)) {
      look.mtextRotation = std::atan2(*dy, *dx);
    } else if (std::optional<double> degrees = number(record, 50)) {
      look.mtextRotation = *degrees * std::numbers::pi / 180.0;
    }
    return look;
  }
  look.horizontal = integer(record, 72);
  look.vertical = integer(record, 73);
  // An out-of-range code falls back to 0, which is left or baseline.
  if (look.horizontal < 0 || look.horizontal > 5) look.horizontal = 0;
  if (look.vertical < 0 || look.vertical > 3) look.vertical = 0;
  if (dx && dy) look.alignmentPoint = gw::cad::Point3{*dx, *dy, number(record, 31).value_or(0.0)};
  look.obliqueDegrees = number(record, 51);
  const int flags = integer(record, 71);
  // Bit 2 sets backward and bit 4 upside down, so a 71 of 6 sets both.
  look.backward = (flags & kBackward) != 0;
  look.upsideDown = (flags & kUpsideDown) != 0;
  return look;
}

}  // namespace gw::programs::cad
