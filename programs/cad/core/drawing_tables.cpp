/*
 * Reads the LAYER and STYLE tables of a DXF document into maps keyed by a case-folded,
 * right-trimmed name. layer() then answers with visibility and colour, and style() with the faces
 * and oblique angle, falling back to "Standard" and then to plain_.
 */
#include "programs/cad/core/drawing_tables.h"

#include <cmath>

#include "platform/text.h"

namespace gw::programs::cad {

namespace {

namespace dxf = gw::cad::dxf;

constexpr std::int64_t kFrozen = 1;
constexpr std::int64_t kShapeFile = 1;

// Only ASCII capitals are folded and only trailing spaces are dropped, so "Dim " and "dim" share
// the key "dim".
std::u16string key(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  // Names are compared as trimmed.
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

const dxf::Table* table(const dxf::Document& document, std::string_view name) {
  const dxf::Tables* tables = document.tables();
  return tables ? tables->find(name) : nullptr;
}

std::string_view valueOf(const dxf::Record& record, int code) {
  const dxf::Tag* tag = record.find(code);
  return tag ? tag->trimmed() : std::string_view();
}

}  // namespace

DrawingTables::DrawingTables(const dxf::Document& document) {
  if (const dxf::Table* layers = table(document, "LAYER")) {
    for (const dxf::Record& r : layers->records) {
      LayerLook look;
      const dxf::Tag* colour = r.find(62);
      // A missing or unreadable colour counts as 7.
      const std::int64_t number = colour ? colour->toInteger().value_or(7) : 7;
      const dxf::Tag* flags = r.find(70);
      // A layer is visible only with a non-negative colour and the frozen bit clear; colour -3
      // with flags 0 is hidden yet keeps colour 3.
      look.visible =
          number >= 0 && (flags ? (flags->toInteger().value_or(0) & kFrozen) == 0 : true);
      // A layer that is off keeps its colour as a negative number.
      if (number >= 1 && number <= 255)
        look.colour = static_cast<int>(number);
      else if (number <= -1 && number >= -255)
        look.colour = static_cast<int>(-number);
      // When a name repeats, the later record replaces the earlier one.
      layers_[key(document.codec().decode(r.name()))] = look;
    }
  }
  if (const dxf::Table* styles = table(document, "STYLE")) {
    for (const dxf::Record& r : styles->records) {
      const dxf::Tag* flags = r.find(70);
      // Styles flagged as shape files are skipped, so a lookup of their name falls back to
      // Standard.
      if (flags && (flags->toInteger().value_or(0) & kShapeFile) != 0) continue;
      StyleLook look;
      // File names are ASCII as a rule, but a family may be named in Chinese.
      look.faces = facesOfStyle(utf16ToUtf8(document.codec().decode(valueOf(r, 3))),
                                utf16ToUtf8(document.codec().decode(valueOf(r, 4))));
      const dxf::Tag* oblique = r.find(50);
      const double slant = oblique ? oblique->toDouble().value_or(0.0) : 0.0;
      // A non-finite angle becomes 0, so no slant is applied.
      look.obliqueDegrees = std::isfinite(slant) ? slant : 0.0;
      styles_[key(document.codec().decode(r.name()))] = look;
    }
  }
}

LayerLook DrawingTables::layer(std::u16string_view name) const {
  auto it = layers_.find(key(name));
  return it == layers_.end() ? LayerLook{} : it->second;
}

const StyleLook& DrawingTables::style(std::u16string_view name) const {
  // An empty name means Standard; an unknown name also falls back to it, and then to plain_ when
  // the drawing has no Standard style.
  auto it = styles_.find(key(name.empty() ? u"Standard" : name));
  if (it != styles_.end()) return it->second;
  it = styles_.find(u"standard");
  return it == styles_.end() ? plain_ : it->second;
}

}  // namespace gw::programs::cad
