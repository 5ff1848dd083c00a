#include "standins/cad/dxf/entity_builder.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <variant>

#include "standins/cad/dxf/entity_layouts.h"
#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/mtext_contents.h"

namespace gw::cad::dxf {

namespace {

// Nothing (row left out), text already in the file's encoding, or a number.
using FieldValue = std::variant<std::monostate, std::string, double, std::int64_t>;

struct Fields {
  std::array<FieldValue, static_cast<std::size_t>(Slot::kCount)> values;
  std::vector<std::string> chunks;

  void set(Slot slot, FieldValue v) { values[static_cast<std::size_t>(slot)] = std::move(v); }
  const FieldValue& get(Slot slot) const { return values[static_cast<std::size_t>(slot)]; }
};

bool isIntegerKind(ValueKind k) {
  return k == ValueKind::Int16 || k == ValueKind::Int32 || k == ValueKind::Int64 ||
         k == ValueKind::Bool;
}

Tag constantTag(const LayoutRow& row) {
  if (isIntegerKind(kindOf(row.code))) {
    std::int64_t v = 0;
    std::from_chars(row.constant.data(), row.constant.data() + row.constant.size(), v);
    return Tag::integer(row.code, v);
  }
  return Tag(row.code, row.constant);
}

struct TagOf {
  int code;
  std::optional<Tag> operator()(std::monostate) const { return std::nullopt; }
  std::optional<Tag> operator()(const std::string& s) const { return Tag(code, s); }
  std::optional<Tag> operator()(double d) const { return Tag::number(code, d); }
  std::optional<Tag> operator()(std::int64_t i) const { return Tag::integer(code, i); }
};

Record buildRecord(std::string_view type, Generation generation, const Fields& fields) {
  const auto rows = layoutOf(type, generation);
  Record r;
  r.tags.reserve(rows.size() + 1 + fields.chunks.size());
  r.tags.emplace_back(0, type);
  for (const LayoutRow& row : rows) {
    if (row.slot == Slot::Constant) {
      r.tags.push_back(constantTag(row));
    } else if (row.slot == Slot::Chunks) {
      for (const std::string& chunk : fields.chunks) r.tags.emplace_back(row.code, chunk);
    } else if (std::optional<Tag> t = std::visit(TagOf{row.code}, fields.get(row.slot))) {
      r.tags.push_back(std::move(*t));
    }
  }
  return r;
}

Generation generationOf(const Document& document) {
  return hasSubclassMarkers(document.version()) ? Generation::R13On : Generation::R12;
}

// Handle, owner, layer and colour of a new record.
Fields commonFields(Document& document, std::u16string_view layer,
                    std::optional<std::int16_t> color, std::string_view owner) {
  Fields f;
  if (document.usesHandles()) f.set(Slot::Handle, document.newHandle());
  if (!owner.empty()) f.set(Slot::Owner, std::string(owner));
  f.set(Slot::Layer, document.encode(layer));
  if (color) f.set(Slot::Color, std::int64_t{*color});
  return f;
}

std::string handleOf(const Fields& f) {
  const auto* h = std::get_if<std::string>(&f.get(Slot::Handle));
  return h ? *h : std::string();
}

std::string modelSpaceOwner(const Document& document) {
  if (generationOf(document) == Generation::R12) return {};
  return std::string(document.modelSpaceRecordHandle());
}

Fields textFields(Document& document, const NewText& item) {
  Fields f = commonFields(document, item.layer, item.color, modelSpaceOwner(document));
  f.set(Slot::X, item.x);
  f.set(Slot::Y, item.y);
  f.set(Slot::Height, item.height);
  f.set(Slot::Contents, document.encode(item.contents));
  if (item.rotationDegrees != 0.0) f.set(Slot::Rotation, item.rotationDegrees);
  f.set(Slot::WidthFactor, item.widthFactor);
  f.set(Slot::Style, document.encode(item.style));
  return f;
}

// R12: the MTEXT's lines as TEXT entities (see the header).
std::vector<Entity> mtextAsTexts(Document& document, const NewMText& item) {
  std::vector<std::u16string> lines = mtextPlainLines(item.contents);
  const int column = (item.attachment - 1) % 3;
  const int row = (item.attachment - 1) / 3;
  const double pitch = 5.0 / 3.0 * item.height * item.lineSpacing;
  const double blockHeight = item.height + static_cast<double>(lines.size() - 1) * pitch;
  const double top = item.y + row * blockHeight / 2.0;
  std::vector<Entity> texts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    NewText t;
    t.layer = item.layer;
    t.color = item.color;
    t.x = item.x;
    t.y = top - item.height - static_cast<double>(i) * pitch;
    t.height = item.height;
    t.contents = lines[i];
    t.style = item.style;
    Fields f = textFields(document, t);
    if (column != 0) {
      f.set(Slot::HAlign, std::int64_t{column});
      f.set(Slot::AlignX, t.x);
      f.set(Slot::AlignY, t.y);
      f.set(Slot::AlignZ, 0.0);
    }
    texts.push_back(Entity{buildRecord("TEXT", Generation::R12, f), {}, std::nullopt});
  }
  return texts;
}

}  // namespace

Entity buildPolyline(Document& document, const NewPolyline& item) {
  if (item.vertices.size() < 2) throw std::invalid_argument("a polyline needs two vertices");
  const Generation gen = generationOf(document);
  Fields head = commonFields(document, item.layer, item.color, modelSpaceOwner(document));
  head.set(Slot::Flags, std::int64_t{item.closed ? 1 : 0});
  Entity e{buildRecord("POLYLINE", gen, head), {}, std::nullopt};
  const std::string parent = gen == Generation::R13On ? handleOf(head) : std::string();
  for (const NewVertex& v : item.vertices) {
    Fields f = commonFields(document, item.layer, item.color, parent);
    f.set(Slot::X, v.x);
    f.set(Slot::Y, v.y);
    f.set(Slot::StartWidth, v.startWidth);
    f.set(Slot::EndWidth, v.endWidth);
    e.children.push_back(buildRecord("VERTEX", gen, f));
  }
  e.seqend = buildRecord("SEQEND", gen, commonFields(document, item.layer, item.color, parent));
  return e;
}

Entity buildText(Document& document, const NewText& item) {
  return Entity{
      buildRecord("TEXT", generationOf(document), textFields(document, item)), {}, std::nullopt};
}

std::vector<Entity> buildMText(Document& document, const NewMText& item) {
  if (item.attachment < 1 || item.attachment > 9) {
    throw std::invalid_argument("an MTEXT attachment point runs from 1 to 9");
  }
  if (generationOf(document) == Generation::R12) return mtextAsTexts(document, item);

  Fields f = commonFields(document, item.layer, item.color, modelSpaceOwner(document));
  const std::u16string contents = mtextWithParagraphs(item.contents);
  std::vector<std::u16string_view> pieces = splitMTextChunks(contents);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    f.chunks.push_back(document.encode(pieces[i]));
  }
  f.set(Slot::Contents, document.encode(pieces.back()));
  f.set(Slot::X, item.x);
  f.set(Slot::Y, item.y);
  f.set(Slot::Height, item.height);
  f.set(Slot::RefWidth, item.referenceWidth);
  f.set(Slot::Attachment, std::int64_t{item.attachment});
  f.set(Slot::Style, document.encode(item.style));
  if (item.lineSpacing != 1.0) {
    f.set(Slot::SpacingStyle, std::int64_t{1});
    f.set(Slot::LineSpacing, item.lineSpacing);
  }
  std::vector<Entity> out;
  out.push_back(Entity{buildRecord("MTEXT", Generation::R13On, f), {}, std::nullopt});
  return out;
}

Entity& addPolyline(Document& document, const NewPolyline& item) {
  return document.appendEntity(buildPolyline(document, item));
}

Entity& addText(Document& document, const NewText& item) {
  return document.appendEntity(buildText(document, item));
}

void addMText(Document& document, const NewMText& item) {
  for (Entity& e : buildMText(document, item)) document.appendEntity(std::move(e));
}

std::u16string textContents(const Document& document, const Record& record) {
  std::string bytes;
  if (record.type() == "MTEXT") {
    for (const Tag* chunk : record.findAll(3)) bytes += chunk->value();
  }
  if (const Tag* last = record.find(1)) bytes += last->value();
  return document.codec().decode(bytes);
}

}  // namespace gw::cad::dxf
