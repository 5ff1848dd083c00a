#include "standins/cad/file/deferred_records.h"

#include <cmath>

namespace gw::cad::file {

namespace {

// A plain loop: the set search looks each character up with a library call.
bool holdsLineBreak(std::u16string_view text) {
  for (char16_t c : text)
    if (c == u'\r' || c == u'\n') return true;
  return false;
}

// The numbers the records are made from must be finite (no reader takes the others).
bool finiteValues(const Entity& e) {
  for (const Vertex& v : e.vertices) {
    if (!std::isfinite(v.at.x) || !std::isfinite(v.at.y) || !std::isfinite(v.startWidth) ||
        !std::isfinite(v.endWidth))
      return false;
  }
  const TextProps& t = e.text;
  return std::isfinite(t.insertion.x) && std::isfinite(t.insertion.y) && std::isfinite(t.height) &&
         std::isfinite(t.widthFactor) && std::isfinite(t.rotation) &&
         std::isfinite(t.referenceWidth) && std::isfinite(t.lineSpacing);
}

// A number changed one by one is written only when it differs; one equal to the old value
// keeps the old text, which is the new value's text unless only the sign of a zero changed.
// A number that changes must be finite, as the values records are made from (the old one was).
bool writesAlike(double before, double after) {
  if (before != after) return std::isfinite(after);
  return std::signbit(before) == std::signbit(after);
}

bool sameBits(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

bool verticesWriteAlike(const Entity& before, const Entity& after) {
  if (before.vertices.size() != after.vertices.size()) return false;
  for (std::size_t i = 0; i < after.vertices.size(); ++i) {
    const Vertex& v = after.vertices[i];
    const Vertex& was = before.vertices[i];
    // A moved vertex has both its 10 and its 20 written; an unmoved one keeps both.
    const bool moved = v.at.x != was.at.x || v.at.y != was.at.y;
    if (moved ? !(std::isfinite(v.at.x) && std::isfinite(v.at.y))
              : !(sameBits(v.at.x, was.at.x) && sameBits(v.at.y, was.at.y)))
      return false;
    if (!writesAlike(was.startWidth, v.startWidth) || !writesAlike(was.endWidth, v.endWidth))
      return false;
  }
  return true;
}

bool textWritesAlike(const Entity& before, const Entity& after) {
  const TextProps& t = after.text;
  const TextProps& was = before.text;
  // The 30 of a new text is always 0, the alignment point and rotation come and go with their
  // values, the line spacing with its style: changes of these are written one by one.
  if (!sameBits(t.insertion.z, was.insertion.z) || !sameBits(t.rotation, was.rotation) ||
      !sameBits(t.lineSpacing, was.lineSpacing) || t.spanEnd != was.spanEnd)
    return false;
  return writesAlike(was.insertion.x, t.insertion.x) &&
         writesAlike(was.insertion.y, t.insertion.y) && writesAlike(was.height, t.height) &&
         writesAlike(was.widthFactor, t.widthFactor) &&
         writesAlike(was.referenceWidth, t.referenceWidth);
}

}  // namespace

bool canDeferRecords(const dxf::Document& document, const Entity& e) {
  if (!dxf::hasSubclassMarkers(document.version())) return false;
  if (holdsLineBreak(e.layer) || !finiteValues(e)) return false;
  switch (e.kind) {
    case EntityKind::Polyline:
      return e.vertices.size() >= 2;
    case EntityKind::Text:
      return !holdsLineBreak(e.text.contents);
    case EntityKind::MText:
      return e.text.attachment >= 1 && e.text.attachment <= 9;
    default:
      return false;  // lines and light-weight polylines are written at once
  }
}

bool changeKeepsDeferredRecords(const dxf::Document&, const Entity& before, const Entity& after) {
  // `before` waits, so its records can be made from it: only what changed needs a look (every
  // edit of a waiting entity asks).
  if (after.kind != before.kind || after.closed != before.closed) return false;
  if (after.layer != before.layer && holdsLineBreak(after.layer)) return false;
  // Colour 256 (by layer) has no 62 tag in new records; a colour changed one by one to it
  // keeps one.
  if (after.color != before.color && after.color == kColorByLayer) return false;
  switch (after.kind) {
    case EntityKind::Polyline:
      return verticesWriteAlike(before, after);
    case EntityKind::Text:
      if (after.text.contents != before.text.contents && holdsLineBreak(after.text.contents))
        return false;
      return textWritesAlike(before, after);
    case EntityKind::MText:
      if (after.text.attachment < 1 || after.text.attachment > 9) return false;
      return textWritesAlike(before, after);
    default:
      return false;
  }
}

std::uint64_t deferredHandleCount(const dxf::Document& document, const Entity& e) {
  if (!document.usesHandles()) return 0;
  // A POLYLINE, each VERTEX and the SEQEND.
  if (e.kind == EntityKind::Polyline) return e.vertices.size() + 2;
  return 1;
}

}  // namespace gw::cad::file
