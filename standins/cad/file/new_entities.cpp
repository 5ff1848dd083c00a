/*
 * Turns a drawing entity new to the file into the DXF layer's New* items, and from them into
 * records or bytes. dispatch picks the item by kind and by whether the version has subclass
 * markers. Without them, a light-weight polyline goes as a POLYLINE and an MTEXT as the TEXT
 * pieces of mtextAsTexts. buildEntities and writeNewEntity share dispatch and differ only in
 * making dxf::Entity values or appending bytes. checkNewEntity refuses entities the builders
 * cannot take, and handlesTaken counts the handles the items will draw from NewHandles.
 */
#include "standins/cad/file/new_entities.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "platform/automation_error.h"
#include "standins/cad/file/mtext_as_texts.h"

namespace gw::cad::file {

namespace {

// A ByLayer colour leaves color empty; any other value is written as it is.
std::optional<std::int16_t> colourOf(const Entity& e) {
  if (e.color == kColorByLayer) return std::nullopt;
  return e.color;
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

bool hasSubclassMarkers(const dxf::Document& document) {
  return dxf::hasSubclassMarkers(document.version());
}

// Whether a style name read back from the file would be written again as the same bytes:
// printable ASCII without the caret and backslash that start escapes.
bool writesBackAlike(std::string_view style) {
  return std::all_of(style.begin(), style.end(),
                     [](char c) { return c >= 0x20 && c < 0x7F && c != '^' && c != '\\'; });
}

// The style of a new text: `style` as the file holds it, which is written as the text of it
// would be.
template <typename Item>
void setStyle(Item& item, const dxf::Document& document, std::string_view style) {
  // A style that passes is kept as its file bytes. Otherwise, an empty style included, it is
  // decoded into `style` and styleInFile is cleared, so the writer encodes it again.
  if (!style.empty() && writesBackAlike(style)) {
    item.styleInFile.assign(style);
  } else {
    item.styleInFile.clear();
    item.style = document.codec().decode(style);
  }
}

dxf::NewLine newLineOf(const Entity& e) {
  dxf::NewLine l;
  l.layer = e.layer;
  l.color = colourOf(e);
  // at() throws on fewer than two vertices; checkNewEntity refuses such a line first.
  const Point3& start = e.vertices.at(0).at;
  const Point3& end = e.vertices.at(1).at;
  l.start[0] = start.x;
  l.start[1] = start.y;
  l.start[2] = start.z;
  l.end[0] = end.x;
  l.end[1] = end.y;
  l.end[2] = end.z;
  return l;
}

std::vector<dxf::NewVertex> newVerticesOf(const Entity& e) {
  std::vector<dxf::NewVertex> vertices;
  vertices.reserve(e.vertices.size());
  // Each vertex keeps only x, y and its two widths; z is dropped here.
  for (const Vertex& v : e.vertices) vertices.push_back({v.at.x, v.at.y, v.startWidth, v.endWidth});
  return vertices;
}

dxf::NewLightweightPolyline newLightweightPolylineOf(const Entity& e) {
  dxf::NewLightweightPolyline p;
  p.layer = e.layer;
  p.color = colourOf(e);
  p.closed = e.closed;
  p.vertices = newVerticesOf(e);
  // The first vertex's z becomes the elevation; an empty polyline gets 0.
  p.elevation = e.vertices.empty() ? 0.0 : e.vertices.front().at.z;
  return p;
}

dxf::NewPolyline newPolylineOf(const Entity& e) {
  dxf::NewPolyline p;
  p.layer = e.layer;
  p.color = colourOf(e);
  p.closed = e.closed;
  p.vertices = newVerticesOf(e);
  return p;
}

dxf::NewText newTextOf(const dxf::Document& document, const Entity& e, std::string_view style) {
  dxf::NewText t;
  t.layer = e.layer;
  t.color = colourOf(e);
  t.x = e.text.insertion.x;
  t.y = e.text.insertion.y;
  t.z = e.text.insertion.z;
  t.height = e.text.height;
  t.contents = e.text.contents;
  // The entity holds radians and the file degrees: π/2 becomes 90.
  t.rotationDegrees = degrees(e.text.rotation);
  t.widthFactor = e.text.widthFactor;
  setStyle(t, document, style);
  return t;
}

// Every member is set: a text written straight into a file reuses one NewMText, whose strings
// keep their room from one text to the next.
void setMText(dxf::NewMText& m, const dxf::Document& document, const Entity& e,
              std::string_view style) {
  m.layer = e.layer;
  m.color = colourOf(e);
  m.x = e.text.insertion.x;
  m.y = e.text.insertion.y;
  m.z = e.text.insertion.z;
  m.height = e.text.height;
  m.referenceWidth = e.text.referenceWidth;
  m.attachment = e.text.attachment;
  m.lineSpacing = e.text.lineSpacing;
  m.rotationDegrees = degrees(e.text.rotation);
  m.contents = e.text.contents;
  setStyle(m, document, style);
}

// R12 has no MTEXT: the TEXT entities it is saved as, each in the MTEXT's layer, colour and
// style.
std::vector<dxf::NewText> mtextLinesOf(const dxf::Document& document, const Entity& e,
                                       std::string_view style) {
  std::vector<dxf::NewText> lines;
  for (const MTextPiece& piece : mtextAsTexts(e.text)) {
    dxf::NewText t;
    t.layer = e.layer;
    t.color = colourOf(e);
    // z is not set, so each piece keeps NewText's default; x and y already include the MTEXT's
    // rotation.
    t.x = piece.start.x;
    t.y = piece.start.y;
    t.height = piece.height;
    t.contents = piece.contents;
    t.rotationDegrees = degrees(piece.rotation);
    t.widthFactor = piece.widthFactor;
    // TextAlign's values 0/1/2 are TEXT's group 72, and the alignment point is set to match.
    t.horizontalAlignment = static_cast<int>(piece.align);
    t.alignX = piece.alignmentPoint.x;
    t.alignY = piece.alignmentPoint.y;
    setStyle(t, document, style);
    lines.push_back(std::move(t));
  }
  return lines;
}

// Each kind of entity as the items of the DXF layer, handed to `out` one by one.
template <typename Out>
void dispatch(const dxf::Document& document, const Entity& e, std::string_view style, Out& out) {
  switch (e.kind) {
    case EntityKind::Line:
      out(newLineOf(e));
      return;
    case EntityKind::LightweightPolyline:
      // Without subclass markers, the light-weight form cannot be written, so a POLYLINE is built
      // instead.
      if (hasSubclassMarkers(document))
        out(newLightweightPolylineOf(e));
      else
        out(newPolylineOf(e));
      return;
    case EntityKind::Polyline:
      out(newPolylineOf(e));
      return;
    case EntityKind::Text:
      out(newTextOf(document, e, style));
      return;
    case EntityKind::MText:
      if (hasSubclassMarkers(document)) {
        // One per thread, so separate threads do not share it. out receives a reference that stays
        // valid only until the next MTEXT on this thread.
        thread_local dxf::NewMText mtext;
        setMText(mtext, document, e, style);
        out(mtext);
      } else {
        // Each piece is handed to out separately, so each becomes its own TEXT record.
        for (const dxf::NewText& line : mtextLinesOf(document, e, style)) out(line);
      }
      return;
    case EntityKind::Other:
      break;
  }
  // Other and any kind value the switch does not name fall through to this throw.
  throw AutomationError("An entity of type " + std::string(dxfNameOf(e)) +
                        " cannot be added to a drawing file");
}

bool finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

void checkNewEntity(const dxf::Document& document, const Entity& e) {
  if (e.kind == EntityKind::Other)
    throw AutomationError("An entity of type " + std::string(dxfNameOf(e)) +
                          " cannot be added to a drawing file");
  // A light-weight polyline becomes a POLYLINE in a version without subclass markers, so there it
  // needs two vertices. With markers, one with fewer passes.
  const bool polyline =
      e.kind == EntityKind::Polyline ||
      (e.kind == EntityKind::LightweightPolyline && !hasSubclassMarkers(document));
  if ((polyline || e.kind == EntityKind::Line) && e.vertices.size() < 2)
    throw AutomationError("The drawing file cannot take a " + std::string(dxfNameOf(e)) +
                          " of fewer than two vertices");
  bool finiteValues = true;
  // Every vertex's point and both widths must be finite, text or not.
  for (const Vertex& v : e.vertices)
    finiteValues =
        finiteValues && finite(v.at) && std::isfinite(v.startWidth) && std::isfinite(v.endWidth);
  if (e.isText()) {
    const TextProps& t = e.text;
    // Text values are checked only for TEXT and MTEXT.
    finiteValues = finiteValues && finite(t.insertion) && std::isfinite(t.height) &&
                   std::isfinite(t.widthFactor) && std::isfinite(t.rotation) &&
                   std::isfinite(t.referenceWidth) && std::isfinite(t.lineSpacing);
  }
  if (!finiteValues)
    throw AutomationError("The drawing file cannot take the change: a DXF number must be finite");
  // Checking the range here means mtextAsTexts' invalid_argument is not reached for an entity that
  // passed.
  if (e.kind == EntityKind::MText && (e.text.attachment < 1 || e.text.attachment > 9))
    throw AutomationError(
        "The drawing file cannot take the change: an MTEXT attachment point "
        "runs from 1 to 9");
}

std::uint64_t handlesTaken(const dxf::Document& document, const Entity& e) {
  if (!document.usesHandles()) return 0;
  switch (e.kind) {
    case EntityKind::Polyline:
      // A POLYLINE takes one handle per vertex plus the POLYLINE and SEQEND records: 4 vertices
      // take 6.
      return e.vertices.size() + 2;
    case EntityKind::LightweightPolyline:
      return hasSubclassMarkers(document) ? 1 : e.vertices.size() + 2;
    case EntityKind::MText:
      if (hasSubclassMarkers(document)) return 1;
      // An R12 MTEXT takes one handle per TEXT piece, and at least one even when it makes no
      // piece.
      return std::max<std::uint64_t>(1, mtextAsTexts(e.text).size());
    default:
      return 1;
  }
}

std::vector<dxf::Entity> buildEntities(const dxf::Document& document, const Entity& e,
                                       std::string_view style, dxf::NewHandles& handles) {
  std::vector<dxf::Entity> out;
  // Each item is built in order, taking its handles from `handles` as it goes.
  auto build = [&](const auto& item) { out.push_back(dxf::buildEntity(document, item, handles)); };
  dispatch(document, e, style, build);
  return out;
}

void writeNewEntity(const dxf::Document& document, const Entity& e, std::string_view style,
                    dxf::NewHandles& handles, std::string& bytes) {
  auto write = [&](const auto& item) { dxf::writeEntity(document, item, handles, bytes); };
  dispatch(document, e, style, write);
}

}  // namespace gw::cad::file
