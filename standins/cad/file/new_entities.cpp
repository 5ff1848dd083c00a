#include "standins/cad/file/new_entities.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/automation_error.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/file/mtext_as_texts.h"

namespace gw::cad::file {

namespace {

constexpr int kClosed = 1;

std::optional<std::int16_t> colourOf(const Entity& e) {
  if (e.color == kColorByLayer) return std::nullopt;
  return e.color;
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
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
  if (!style.empty() && writesBackAlike(style)) {
    item.styleInFile.assign(style);
  } else {
    item.styleInFile.clear();
    item.style = document.codec().decode(style);
  }
}

// Handle, owner, layer and colour, as every new record of R13 on (and R12) starts.
dxf::Record recordStart(dxf::Document& document, std::string_view type, const Entity& e) {
  const bool modern = dxf::hasSubclassMarkers(document.version());
  dxf::Record r;
  r.tags.emplace_back(0, type);
  if (document.usesHandles()) r.tags.emplace_back(5, document.newHandle());
  if (modern) {
    std::string_view owner = document.modelSpaceRecordHandle();
    if (!owner.empty()) r.tags.emplace_back(330, owner);
    r.tags.emplace_back(100, "AcDbEntity");
  }
  r.tags.emplace_back(8, document.encode(e.layer));
  if (std::optional<std::int16_t> c = colourOf(e)) r.tags.push_back(dxf::Tag::integer(62, *c));
  return r;
}

dxf::Entity buildLine(dxf::Document& document, const Entity& e) {
  dxf::Record r = recordStart(document, "LINE", e);
  if (dxf::hasSubclassMarkers(document.version())) r.tags.emplace_back(100, "AcDbLine");
  for (int end = 0; end < 2; ++end) {
    const Point3& p = e.vertices.at(static_cast<std::size_t>(end)).at;
    r.tags.push_back(dxf::Tag::number(10 + end, p.x));
    r.tags.push_back(dxf::Tag::number(20 + end, p.y));
    r.tags.push_back(dxf::Tag::number(30 + end, p.z));
  }
  return {std::move(r), {}, std::nullopt};
}

dxf::Entity buildLightweightPolyline(dxf::Document& document, const Entity& e) {
  dxf::Record r = recordStart(document, "LWPOLYLINE", e);
  r.tags.emplace_back(100, "AcDbPolyline");
  r.tags.push_back(dxf::Tag::integer(90, static_cast<std::int64_t>(e.vertices.size())));
  r.tags.push_back(dxf::Tag::integer(70, e.closed ? kClosed : 0));
  const double elevation = e.vertices.empty() ? 0.0 : e.vertices.front().at.z;
  if (elevation != 0.0) r.tags.push_back(dxf::Tag::number(38, elevation));
  for (const Vertex& v : e.vertices) {
    r.tags.push_back(dxf::Tag::number(10, v.at.x));
    r.tags.push_back(dxf::Tag::number(20, v.at.y));
    if (v.startWidth != 0.0 || v.endWidth != 0.0) {
      r.tags.push_back(dxf::Tag::number(40, v.startWidth));
      r.tags.push_back(dxf::Tag::number(41, v.endWidth));
    }
  }
  return {std::move(r), {}, std::nullopt};
}

dxf::NewPolyline newPolylineOf(const Entity& e) {
  dxf::NewPolyline p;
  p.layer = e.layer;
  p.color = colourOf(e);
  p.closed = e.closed;
  for (const Vertex& v : e.vertices)
    p.vertices.push_back({v.at.x, v.at.y, v.startWidth, v.endWidth});
  return p;
}

dxf::NewText newTextOf(const dxf::Document& document, const Entity& e, std::string_view style) {
  dxf::NewText t;
  t.layer = e.layer;
  t.color = colourOf(e);
  t.x = e.text.insertion.x;
  t.y = e.text.insertion.y;
  t.height = e.text.height;
  t.contents = e.text.contents;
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
  m.height = e.text.height;
  m.referenceWidth = e.text.referenceWidth;
  m.attachment = e.text.attachment;
  m.lineSpacing = e.text.lineSpacing;
  m.contents = e.text.contents;
  setStyle(m, document, style);
}

// R12 has no MTEXT: the TEXT entities it is saved as, each in the MTEXT's layer, colour and
// style.
std::vector<dxf::Entity> buildMTextAsTexts(dxf::Document& document, const Entity& e,
                                           std::string_view style) {
  std::vector<dxf::Entity> out;
  for (const MTextPiece& piece : mtextAsTexts(e.text)) {
    dxf::NewText t;
    t.layer = e.layer;
    t.color = colourOf(e);
    t.x = piece.start.x;
    t.y = piece.start.y;
    t.height = piece.height;
    t.contents = piece.contents;
    t.rotationDegrees = degrees(piece.rotation);
    t.widthFactor = piece.widthFactor;
    t.horizontalAlignment = static_cast<int>(piece.align);
    t.alignX = piece.alignmentPoint.x;
    t.alignY = piece.alignmentPoint.y;
    setStyle(t, document, style);
    out.push_back(dxf::buildText(document, t));
  }
  return out;
}

dxf::NewMText newMTextOf(const dxf::Document& document, const Entity& e, std::string_view style) {
  dxf::NewMText m;
  setMText(m, document, e, style);
  return m;
}

}  // namespace

std::vector<dxf::Entity> buildEntities(dxf::Document& document, const Entity& e,
                                       std::string_view style, dxf::NewEntityForm form) {
  std::vector<dxf::Entity> out;
  switch (e.kind) {
    case EntityKind::Polyline:
      out.push_back(dxf::buildPolyline(document, newPolylineOf(e), form));
      break;
    case EntityKind::LightweightPolyline:
      if (dxf::hasSubclassMarkers(document.version()))
        out.push_back(buildLightweightPolyline(document, e));
      else
        out.push_back(dxf::buildPolyline(document, newPolylineOf(e)));
      break;
    case EntityKind::Line:
      out.push_back(buildLine(document, e));
      break;
    case EntityKind::Text:
      out.push_back(dxf::buildText(document, newTextOf(document, e, style), form));
      break;
    case EntityKind::MText:
      if (dxf::hasSubclassMarkers(document.version()))
        out = dxf::buildMText(document, newMTextOf(document, e, style), form);
      else
        out = buildMTextAsTexts(document, e, style);
      break;
    case EntityKind::Other:
      throw AutomationError("An entity of type " + std::string(dxfNameOf(e)) +
                            " cannot be added to a drawing file");
  }
  return out;
}

void writeNewEntity(dxf::Document& document, const Entity& e, std::string_view style,
                    std::string& bytes) {
  switch (e.kind) {
    case EntityKind::Polyline:
      dxf::writePolyline(document, newPolylineOf(e), bytes);
      return;
    case EntityKind::Text:
      dxf::writeText(document, newTextOf(document, e, style), bytes);
      return;
    case EntityKind::MText: {
      thread_local dxf::NewMText mtext;
      setMText(mtext, document, e, style);
      dxf::writeMText(document, mtext, bytes);
      return;
    }
    default:
      throw std::logic_error("only polylines and texts are written straight into a file");
  }
}

}  // namespace gw::cad::file
