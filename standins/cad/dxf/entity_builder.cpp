/*
 * Turns LINE, LWPOLYLINE, POLYLINE, TEXT and MTEXT descriptions into DXF records, either as an
 * Entity (buildEntity) or as lines appended to a byte string (writeEntity). Each emit function
 * checks its input, encodes its texts into a RecordTexts, fills Fields by Slot, and calls
 * EntityOut::record. emitRecord then walks the layout for the record's type and generation,
 * writing only rows whose field was set, so both outputs produce the same tags. NewHandles deals
 * out handles, either from the document or from a range kept beforehand. The add functions build
 * with the document's own handles and append the result.
 */
#include "standins/cad/dxf/entity_builder.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "standins/cad/dxf/entity_layouts.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/mtext_contents.h"
#include "standins/cad/dxf/tag_lines.h"

namespace gw::cad::dxf {

namespace {

// None means the layout row is left out of the record entirely.
enum class FieldKind : std::uint8_t { None, Text, Number, Integer };

// A field of a new record: nothing (row left out), text already in the file's encoding, or a
// number. Text is a view: the bytes are held by whoever fills the fields (RecordTexts) until
// the record is written, so that filling them allocates nothing.
struct FieldValue {
  FieldKind kind = FieldKind::None;
  std::string_view text;
  double number = 0.0;
  std::int64_t integer = 0;
};

struct Fields {
  // Every slot starts as None, so a slot the caller never sets produces no tag.
  std::array<FieldValue, static_cast<std::size_t>(Slot::kCount)> values{};
  // The MTEXT pieces before the last one, each written as its own tag under the code of the Chunks
  // row. This stays empty for other record types.
  std::span<const std::string> chunks;

  void setText(Slot slot, std::string_view bytes) {
    FieldValue& v = at(slot);
    v.kind = FieldKind::Text;
    v.text = bytes;
  }
  void setNumber(Slot slot, double value) {
    FieldValue& v = at(slot);
    v.kind = FieldKind::Number;
    v.number = value;
  }
  void setInteger(Slot slot, std::int64_t value) {
    FieldValue& v = at(slot);
    v.kind = FieldKind::Integer;
    v.integer = value;
  }
  const FieldValue& get(Slot slot) const { return values[static_cast<std::size_t>(slot)]; }

 private:
  FieldValue& at(Slot slot) { return values[static_cast<std::size_t>(slot)]; }
};

// The bytes the text fields of a new record point into.
struct RecordTexts {
  // Fields only hold views into these strings, so they must stay unchanged and alive until record
  // has written the tags.
  HandleText handle;
  std::string layer;
  std::string contents;
  std::string style;
  std::vector<std::string> chunks;
};

// Calls out.text(code, bytes), out.number(code, double) or out.integer(code, int64) for each
// tag of a new record, in the order of its layout.
template <typename Out>
void emitRecord(Out& out, std::string_view type, Generation generation, const Fields& fields) {
  // The type tag with code 0 always comes first, ahead of every layout row.
  out.text(0, type);
  for (const LayoutRow& row : layoutOf(type, generation)) {
    if (row.slot == Slot::Constant) {
      out.text(row.code, row.constant);
    } else if (row.slot == Slot::Chunks) {
      // With no chunks this row writes nothing. With three chunks it writes three tags, all with
      // the same code.
      for (const std::string& chunk : fields.chunks) out.text(row.code, chunk);
    } else {
      const FieldValue& value = fields.get(row.slot);
      switch (value.kind) {
        case FieldKind::Text:
          out.text(row.code, value.text);
          break;
        case FieldKind::Number:
          out.number(row.code, value.number);
          break;
        case FieldKind::Integer:
          out.integer(row.code, value.integer);
          break;
        case FieldKind::None:
          break;
      }
    }
  }
}

// A record's tags as Tag objects.
struct TagsOut {
  std::vector<Tag>& tags;
  void text(int code, std::string_view bytes) { tags.emplace_back(code, bytes); }
  void number(int code, double value) { tags.push_back(Tag::number(code, value)); }
  void integer(int code, std::int64_t value) { tags.push_back(Tag::integer(code, value)); }
};

enum class Part { Main, Child, Seqend };

// The records of one new entity, made as records or written straight into the bytes of a file
// being written: the same tags either way, formatted by Tag or by TagLines alike.
class EntityOut {
 public:
  // Records, taken by take().
  EntityOut() = default;
  // The tags appended to `bytes`, lines ended as the document's lines end.
  EntityOut(const Document& document, std::string& bytes)
      : lines_(std::in_place, bytes, document.lineEnd() == LineEnd::CrLf) {}

  // One record: the rows of its layout, then what `tail(out)` adds (out.text, out.number,
  // out.integer).
  template <typename Tail>
  void record(Part part, std::string_view type, Generation generation, const Fields& fields,
              Tail tail) {
    // The byte form writes tags in call order and ignores `part`, so callers must emit the main
    // record, then children, then SEQEND, in that order.
    if (lines_) {
      emitRecord(*lines_, type, generation, fields);
      tail(*lines_);
      lines_->flush();
      return;
    }
    Record r;
    // The reservation covers the layout rows, the type tag and the chunks. Tags added by `tail`,
    // such as LWPOLYLINE vertices, grow the vector beyond it.
    r.tags.reserve(layoutOf(type, generation).size() + 1 + fields.chunks.size());
    TagsOut out{r.tags};
    emitRecord(out, type, generation, fields);
    tail(out);
    switch (part) {
      case Part::Main:
        // A second Main record would replace the first one.
        entity_.main = std::move(r);
        break;
      case Part::Child:
        entity_.children.push_back(std::move(r));
        break;
      case Part::Seqend:
        entity_.seqend = std::move(r);
        break;
    }
  }
  void record(Part part, std::string_view type, Generation generation, const Fields& fields) {
    record(part, type, generation, fields, [](auto&) {});
  }
  // Moves the entity out. Each EntityOut is used for one entity only.
  Entity take() { return std::move(entity_); }

 private:
  Entity entity_;
  std::optional<TagLines> lines_;
};

Generation generationOf(const Document& document) {
  return hasSubclassMarkers(document.version()) ? Generation::R13On : Generation::R12;
}

// Handle, owner, layer (in the file's encoding) and colour of a new record; the handle's
// text goes into `handle`.
Fields commonFields(const Document& document, NewHandles& handles, HandleText& handle,
                    std::string_view layer, std::optional<std::int16_t> color,
                    std::string_view owner) {
  // A handle is set only when the document uses handles. Its text lives in the caller's HandleText
  // so that the view stays valid. An empty owner and an absent colour leave their rows out.
  Fields f;
  if (document.usesHandles()) {
    handle.set(handles.next());
    f.setText(Slot::Handle, handle.view());
  }
  if (!owner.empty()) f.setText(Slot::Owner, owner);
  f.setText(Slot::Layer, layer);
  if (color) f.setInteger(Slot::Color, std::int64_t{*color});
  return f;
}

// The model space's record owns every new entity of R13 on; its handle's text stays in the
// tables while the entity is made.
std::string_view modelSpaceOwner(const Document& document) {
  // The empty view makes commonFields leave the Owner row out of R12 records.
  if (generationOf(document) == Generation::R12) return {};
  return document.modelSpaceRecordHandle();
}

template <typename Item>
std::string styleOf(const Document& document, const Item& item) {
  // An empty styleInFile means the style is encoded from `style`. Otherwise styleInFile is used as
  // it stands, once it is known to hold no line break.
  if (item.styleInFile.empty()) return document.encode(item.style);
  if (holdsLineBreak(std::string_view(item.styleInFile)))
    throw std::invalid_argument("a DXF value cannot hold a line break");
  return item.styleInFile;
}

// Values are checked before the first tag goes out, so that what is refused leaves nothing
// half written.
void requireFinite(std::initializer_list<double> values) {
  // A NaN or an infinity anywhere in the list throws std::invalid_argument.
  for (double v : values)
    if (!std::isfinite(v)) throw std::invalid_argument("a DXF number must be finite");
}

void requireFinite(const std::vector<NewVertex>& vertices) {
  for (const NewVertex& v : vertices) requireFinite({v.x, v.y, v.startWidth, v.endWidth});
}

void emitLine(const Document& document, const NewLine& item, NewHandles& handles, EntityOut& out) {
  requireFinite(
      {item.start[0], item.start[1], item.start[2], item.end[0], item.end[1], item.end[2]});
  RecordTexts texts;
  texts.layer = document.encode(item.layer);
  Fields f = commonFields(document, handles, texts.handle, texts.layer, item.color,
                          modelSpaceOwner(document));
  f.setNumber(Slot::X, item.start[0]);
  f.setNumber(Slot::Y, item.start[1]);
  f.setNumber(Slot::Z, item.start[2]);
  f.setNumber(Slot::EndX, item.end[0]);
  f.setNumber(Slot::EndY, item.end[1]);
  f.setNumber(Slot::EndZ, item.end[2]);
  out.record(Part::Main, "LINE", generationOf(document), f);
}

void emitLightweightPolyline(const Document& document, const NewLightweightPolyline& item,
                             NewHandles& handles, EntityOut& out) {
  // This is refused before any handle is taken, so nothing is used up.
  if (generationOf(document) == Generation::R12)
    throw std::logic_error("an R12 drawing has no light-weight polyline");
  requireFinite(item.vertices);
  requireFinite({item.elevation});
  RecordTexts texts;
  texts.layer = document.encode(item.layer);
  Fields f = commonFields(document, handles, texts.handle, texts.layer, item.color,
                          modelSpaceOwner(document));
  f.setInteger(Slot::Count, static_cast<std::int64_t>(item.vertices.size()));
  f.setInteger(Slot::Flags, std::int64_t{item.closed ? 1 : 0});
  // An elevation of 0 is left out. Any other value gets its row.
  if (item.elevation != 0.0) f.setNumber(Slot::Elevation, item.elevation);
  // Each vertex: its point, and its widths where either is not 0.
  out.record(Part::Main, "LWPOLYLINE", Generation::R13On, f, [&](auto& tags) {
    for (const NewVertex& v : item.vertices) {
      tags.number(10, v.x);
      tags.number(20, v.y);
      if (v.startWidth != 0.0 || v.endWidth != 0.0) {
        tags.number(40, v.startWidth);
        tags.number(41, v.endWidth);
      }
    }
  });
}

void emitText(const Document& document, const NewText& item, NewHandles& handles, EntityOut& out) {
  requireFinite({item.x, item.y, item.z, item.height, item.rotationDegrees, item.widthFactor});
  // The alignment point is checked only when alignment is nonzero, because only then is it
  // written.
  if (item.horizontalAlignment != 0) requireFinite({item.alignX, item.alignY});
  RecordTexts texts;
  texts.contents = document.encode(item.contents);
  // The check runs on the encoded bytes, because those are what the file will hold.
  if (holdsLineBreak(std::string_view(texts.contents)))
    throw std::invalid_argument("a DXF value cannot hold a line break");
  texts.style = styleOf(document, item);
  texts.layer = document.encode(item.layer);
  Fields f = commonFields(document, handles, texts.handle, texts.layer, item.color,
                          modelSpaceOwner(document));
  f.setNumber(Slot::X, item.x);
  f.setNumber(Slot::Y, item.y);
  f.setNumber(Slot::Z, item.z);
  f.setNumber(Slot::Height, item.height);
  f.setText(Slot::Contents, texts.contents);
  // A rotation of 0 is left out, while the width factor is always written.
  if (item.rotationDegrees != 0.0) f.setNumber(Slot::Rotation, item.rotationDegrees);
  f.setNumber(Slot::WidthFactor, item.widthFactor);
  if (item.horizontalAlignment != 0) {
    f.setInteger(Slot::HAlign, std::int64_t{item.horizontalAlignment});
    f.setNumber(Slot::AlignX, item.alignX);
    f.setNumber(Slot::AlignY, item.alignY);
    f.setNumber(Slot::AlignZ, 0.0);
  }
  f.setText(Slot::Style, texts.style);
  out.record(Part::Main, "TEXT", generationOf(document), f);
}

void emitPolyline(const Document& document, const NewPolyline& item, NewHandles& handles,
                  EntityOut& out) {
  // Checked before any handle is taken, so a refused polyline uses up none.
  if (item.vertices.size() < 2) throw std::invalid_argument("a polyline needs two vertices");
  requireFinite(item.vertices);
  const Generation gen = generationOf(document);
  // Every record of the polyline is on its layer.
  const std::string layer = document.encode(item.layer);
  // Holds the POLYLINE's handle, and `owner` below views it. It must outlive every VERTEX and
  // SEQEND record.
  HandleText parent;
  Fields head =
      commonFields(document, handles, parent, layer, item.color, modelSpaceOwner(document));
  head.setInteger(Slot::Flags, std::int64_t{item.closed ? 1 : 0});
  out.record(Part::Main, "POLYLINE", gen, head);
  // Vertices and SEQEND are owned by the POLYLINE from R13 on.
  const std::string_view owner = gen == Generation::R13On ? parent.view() : std::string_view();
  // The vertices share owner, layer and colour: one set of fields, given each vertex's handle
  // (in the order separate fields would have taken them) and its numbers.
  const bool withHandles = document.usesHandles();
  HandleText handle;
  Fields f;
  // Handles are taken in the order POLYLINE, each VERTEX, then SEQEND, so three vertices take five
  // handles. `f` is reused from vertex to vertex: the first vertex sets the common fields, later
  // ones change only the handle and the four numbers. Each record is written before `handle`
  // changes again.
  for (std::size_t i = 0; i < item.vertices.size(); ++i) {
    const NewVertex& v = item.vertices[i];
    if (i == 0) {
      f = commonFields(document, handles, handle, layer, item.color, owner);
    } else if (withHandles) {
      handle.set(handles.next());
      f.setText(Slot::Handle, handle.view());
    }
    f.setNumber(Slot::X, v.x);
    f.setNumber(Slot::Y, v.y);
    f.setNumber(Slot::StartWidth, v.startWidth);
    f.setNumber(Slot::EndWidth, v.endWidth);
    out.record(Part::Child, "VERTEX", gen, f);
  }
  // SEQEND carries only handle, owner, layer and colour. Its commonFields call takes the last
  // handle into the same HandleText.
  out.record(Part::Seqend, "SEQEND", gen,
             commonFields(document, handles, handle, layer, item.color, owner));
}

// An MTEXT of R13 on.
void emitMText(const Document& document, const NewMText& item, NewHandles& handles,
               EntityOut& out) {
  // This check comes before the generation check, so a bad attachment point is reported even for
  // R12.
  if (item.attachment < 1 || item.attachment > 9) {
    throw std::invalid_argument("an MTEXT attachment point runs from 1 to 9");
  }
  if (generationOf(document) == Generation::R12)
    throw std::logic_error("an R12 drawing has no MTEXT");
  requireFinite({item.x, item.y, item.z, item.height, item.referenceWidth, item.lineSpacing,
                 item.rotationDegrees});
  RecordTexts texts;
  // Contents on one line and short enough for one piece, as most are, are taken as they are.
  std::u16string withParagraphs;
  std::u16string_view contents = item.contents;
  if (holdsLineBreak(contents)) {
    // withParagraphs owns the converted text, which keeps the `contents` view valid for the rest
    // of the function.
    withParagraphs = mtextWithParagraphs(contents);
    contents = withParagraphs;
  }
  if (fitsOnePiece(contents)) {
    texts.contents = document.encode(contents);
  } else {
    // Every piece but the last becomes a chunk, and the last goes under Contents. For example,
    // three pieces give two chunk tags before the contents tag holding the third piece.
    std::vector<std::u16string_view> pieces = splitMTextChunks(contents);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
      texts.chunks.push_back(document.encode(pieces[i]));
    texts.contents = document.encode(pieces.back());
  }
  texts.style = styleOf(document, item);
  texts.layer = document.encode(item.layer);
  Fields f = commonFields(document, handles, texts.handle, texts.layer, item.color,
                          modelSpaceOwner(document));
  // A span over texts.chunks, which must not change until the record is written.
  f.chunks = texts.chunks;
  f.setText(Slot::Contents, texts.contents);
  f.setNumber(Slot::X, item.x);
  f.setNumber(Slot::Y, item.y);
  f.setNumber(Slot::Z, item.z);
  f.setNumber(Slot::Height, item.height);
  f.setNumber(Slot::RefWidth, item.referenceWidth);
  f.setInteger(Slot::Attachment, std::int64_t{item.attachment});
  f.setText(Slot::Style, texts.style);
  if (item.rotationDegrees != 0.0) f.setNumber(Slot::Rotation, item.rotationDegrees);
  // A spacing of 1.0 writes no rows. Any other value writes spacing style 1 and the factor
  // together.
  if (item.lineSpacing != 1.0) {
    f.setInteger(Slot::SpacingStyle, std::int64_t{1});
    f.setNumber(Slot::LineSpacing, item.lineSpacing);
  }
  out.record(Part::Main, "MTEXT", Generation::R13On, f);
}

template <typename Item, typename Emit>
Entity build(const Document& document, const Item& item, NewHandles& handles, Emit emit) {
  EntityOut out;
  emit(document, item, handles, out);
  return out.take();
}

// Bytes appended by an entity that is refused half-way (a handle too many) are taken back.
template <typename Item, typename Emit>
void write(const Document& document, const Item& item, NewHandles& handles, std::string& bytes,
           Emit emit) {
  // Only the bytes are restored. Handles already taken from NewHandles are not given back.
  const std::size_t before = bytes.size();
  try {
    EntityOut out(document, bytes);
    emit(document, item, handles, out);
  } catch (...) {
    bytes.resize(before);
    throw;
  }
}

}  // namespace

// With a document, handles come from the document. Otherwise `first_` is dealt out once, then
// `restFirst_` onward until `restLeft_` runs out. For example, first_ 10, restFirst_ 20 and
// restLeft_ 2 give 10, 20 and 21, and a fourth call throws.
std::uint64_t NewHandles::next() {
  if (document_ != nullptr) return document_->newHandleNumber();
  if (!firstTaken_) {
    firstTaken_ = true;
    return first_;
  }
  if (restLeft_ == 0)
    throw std::logic_error("a new entity's records take more handles than were kept for it");
  --restLeft_;
  return restFirst_++;
}

Entity buildEntity(const Document& document, const NewLine& item, NewHandles& handles) {
  return build(document, item, handles, emitLine);
}
Entity buildEntity(const Document& document, const NewLightweightPolyline& item,
                   NewHandles& handles) {
  return build(document, item, handles, emitLightweightPolyline);
}
Entity buildEntity(const Document& document, const NewPolyline& item, NewHandles& handles) {
  return build(document, item, handles, emitPolyline);
}
Entity buildEntity(const Document& document, const NewText& item, NewHandles& handles) {
  return build(document, item, handles, emitText);
}
Entity buildEntity(const Document& document, const NewMText& item, NewHandles& handles) {
  return build(document, item, handles, emitMText);
}

// Handles come from the document itself, which advances its own handle counter.
Entity buildPolyline(Document& document, const NewPolyline& item) {
  NewHandles handles(document);
  return buildEntity(document, item, handles);
}
Entity buildText(Document& document, const NewText& item) {
  NewHandles handles(document);
  return buildEntity(document, item, handles);
}
// The result is a vector that holds the one MTEXT entity.
std::vector<Entity> buildMText(Document& document, const NewMText& item) {
  NewHandles handles(document);
  std::vector<Entity> entities;
  entities.push_back(buildEntity(document, item, handles));
  return entities;
}

void writeEntity(const Document& document, const NewLine& item, NewHandles& handles,
                 std::string& bytes) {
  write(document, item, handles, bytes, emitLine);
}
void writeEntity(const Document& document, const NewLightweightPolyline& item, NewHandles& handles,
                 std::string& bytes) {
  write(document, item, handles, bytes, emitLightweightPolyline);
}
void writeEntity(const Document& document, const NewPolyline& item, NewHandles& handles,
                 std::string& bytes) {
  write(document, item, handles, bytes, emitPolyline);
}
void writeEntity(const Document& document, const NewText& item, NewHandles& handles,
                 std::string& bytes) {
  write(document, item, handles, bytes, emitText);
}
void writeEntity(const Document& document, const NewMText& item, NewHandles& handles,
                 std::string& bytes) {
  write(document, item, handles, bytes, emitMText);
}

// The returned reference points at the copy inside the document, as appendEntity returns it.
Entity& addPolyline(Document& document, const NewPolyline& item) {
  return document.appendEntity(buildPolyline(document, item));
}

Entity& addText(Document& document, const NewText& item) {
  return document.appendEntity(buildText(document, item));
}

void addMText(Document& document, const NewMText& item) {
  for (Entity& e : buildMText(document, item)) document.appendEntity(std::move(e));
}

// For MTEXT, the code-3 chunk tags come first, in the order findAll gives them, with the code-1
// tag last. The bytes are joined before decoding, so the codec sees one run. If there are no such
// tags, the empty string is decoded.
std::u16string textContents(const Document& document, const Record& record) {
  std::string bytes;
  if (record.type() == "MTEXT") {
    for (const Tag* chunk : record.findAll(3)) bytes += chunk->value();
  }
  if (const Tag* last = record.find(1)) bytes += last->value();
  return document.codec().decode(bytes);
}

}  // namespace gw::cad::dxf
