#include "standins/cad/dxf/entity_builder.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

#include "standins/cad/dxf/entity_layouts.h"
#include "standins/cad/dxf/group_code.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/mtext_contents.h"
#include "standins/cad/dxf/number_text.h"

namespace gw::cad::dxf {

namespace {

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
  std::array<FieldValue, static_cast<std::size_t>(Slot::kCount)> values{};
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
  out.text(0, type);
  for (const LayoutRow& row : layoutOf(type, generation)) {
    if (row.slot == Slot::Constant) {
      out.text(row.code, row.constant);
    } else if (row.slot == Slot::Chunks) {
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

Record buildRecord(std::string_view type, Generation generation, const Fields& fields) {
  Record r;
  r.tags.reserve(layoutOf(type, generation).size() + 1 + fields.chunks.size());
  TagsOut out{r.tags};
  emitRecord(out, type, generation, fields);
  return r;
}

// The records of one new entity, made as records or written straight into bytes: those a
// packed entity keeps, or those of the file being written. Each tag goes as the writer writes
// a new Tag, its code right-aligned in three columns and both lines ended as the document's
// lines end.
class EntityOut {
 public:
  // Records, or the bytes of a packed entity (see take).
  EntityOut(const Document& document, NewEntityForm form)
      : form_(form), crLf_(document.lineEnd() == LineEnd::CrLf), bytes_(scratch()) {
    bytes_.clear();
  }
  // The bytes appended to `bytes`.
  EntityOut(const Document& document, std::string& bytes)
      : form_(NewEntityForm::Packed), crLf_(document.lineEnd() == LineEnd::CrLf), bytes_(bytes) {}

  void main(std::string_view type, Generation generation, const Fields& fields) {
    if (form_ == NewEntityForm::Records)
      entity_.main = buildRecord(type, generation, fields);
    else
      emitBytes(type, generation, fields);
  }
  void child(std::string_view type, Generation generation, const Fields& fields) {
    if (form_ == NewEntityForm::Records)
      entity_.children.push_back(buildRecord(type, generation, fields));
    else
      emitBytes(type, generation, fields);
  }
  void seqend(Generation generation, const Fields& fields) {
    if (form_ == NewEntityForm::Records)
      entity_.seqend = buildRecord("SEQEND", generation, fields);
    else
      emitBytes("SEQEND", generation, fields);
  }
  void emitBytes(std::string_view type, Generation generation, const Fields& fields) {
    emitRecord(*this, type, generation, fields);
    flush();
  }
  Entity take() {
    // Copied out at its size: the scratch keeps its room for the next entity.
    if (form_ == NewEntityForm::Packed) entity_.packed = PackedBytes(std::string(bytes_));
    return std::move(entity_);
  }

  // The tags of the packed form (see emitRecord); the checks are those of Tag, but for the line
  // break a text value never holds: record types and layout constants have none (the layout
  // test makes sure), nor have handles, texts encoded for the file (control characters go in
  // caret notation) and names read from a file's lines. Tags are put together in a buffer of
  // the record's and appended in one piece when the record is done (see flush) or the buffer
  // full; a value too long for it goes straight to the bytes.
  void text(int code, std::string_view value) {
    if (kCodeLineRoom + value.size() + kLineEndRoom > sizeof pending_) {
      flush();
      char line[kCodeLineRoom];
      const char* end = codeLine(line, code);
      bytes_.append(line, static_cast<std::size_t>(end - line)).append(value);
      bytes_.append(crLf_ ? "\r\n" : "\n");
      return;
    }
    char* at = codeLine(room(value.size()), code);
    std::memcpy(at, value.data(), value.size());
    done(lineEnded(at + value.size()));
  }
  void number(int code, double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("a DXF number must be finite");
    done(lineEnded(numberText(codeLine(room(kNumberTextRoom), code), value)));
  }
  void integer(int code, std::int64_t value) {
    done(lineEnded(padded(codeLine(room(kIntegerRoom), code), value, integerWidthOf(code))));
  }
  // Appends the tags put together so far.
  void flush() {
    bytes_.append(pending_, used_);
    used_ = 0;
  }

 private:
  // Room for a code line (a group code is at most 4 digits) and its line end, for an integer
  // (a sign and 19 digits), and for a line end.
  static constexpr std::size_t kCodeLineRoom = 8;
  static constexpr std::size_t kIntegerRoom = 24;
  static constexpr std::size_t kLineEndRoom = 2;

  // Where a tag with a value of up to `valueSize` bytes goes; the value fits the buffer.
  char* room(std::size_t valueSize) {
    if (used_ + kCodeLineRoom + valueSize + kLineEndRoom > sizeof pending_) flush();
    return pending_ + used_;
  }
  void done(const char* end) { used_ = static_cast<std::size_t>(end - pending_); }

  // The code right-aligned in three columns; the codes of new records (0 .. 999) are taken
  // from a table of their texts.
  char* codeLine(char* at, int code) {
    if (code < 0 || code > 999) return lineEnded(padded(at, code, 3));
    std::memcpy(at, &kCodeTexts[static_cast<std::size_t>(3 * code)], 3);
    return lineEnded(at + 3);
  }
  static constexpr std::array<char, 3000> kCodeTexts = [] {
    std::array<char, 3000> texts{};
    for (std::size_t code = 0; code < 1000; ++code) {
      texts[3 * code] = code < 100 ? ' ' : static_cast<char>('0' + code / 100);
      texts[3 * code + 1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10 % 10);
      texts[3 * code + 2] = static_cast<char>('0' + code % 10);
    }
    return texts;
  }();
  // `value` as Tag::number writes it.
  static char* numberText(char* at, double value) { return writeNumberText(at, value); }
  // `value` right-aligned in `width` columns (at most 9) at `at`; the end of what was written.
  static char* padded(char* at, std::int64_t value, int width) {
    char digits[24];
    const auto [digitsEnd, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const auto count = static_cast<std::size_t>(digitsEnd - digits);
    const std::size_t blanks =
        static_cast<std::size_t>(width) > count ? static_cast<std::size_t>(width) - count : 0;
    std::memset(at, ' ', blanks);
    std::memcpy(at + blanks, digits, count);
    return at + blanks + count;
  }
  char* lineEnded(char* at) const {
    if (crLf_) *at++ = '\r';
    *at++ = '\n';
    return at;
  }

  NewEntityForm form_;
  bool crLf_;  // lines end as the document's do
  Entity entity_;
  char pending_[1024];
  std::size_t used_ = 0;
  // The bytes of the packed form are written into one buffer per thread, which grows to the
  // largest entity once instead of growing step by step for each. Entities are built one at a
  // time.
  static std::string& scratch() {
    thread_local std::string bytes;
    return bytes;
  }

  std::string& bytes_;
};

Generation generationOf(const Document& document) {
  return hasSubclassMarkers(document.version()) ? Generation::R13On : Generation::R12;
}

// Handle, owner, layer (in the file's encoding) and colour of a new record; the handle's
// text goes into `handle`.
Fields commonFields(Document& document, HandleText& handle, std::string_view layer,
                    std::optional<std::int16_t> color, std::string_view owner) {
  Fields f;
  if (document.usesHandles()) {
    handle.set(document.newHandleNumber());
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
  if (generationOf(document) == Generation::R12) return {};
  return document.modelSpaceRecordHandle();
}

template <typename Item>
std::string styleOf(const Document& document, const Item& item) {
  if (item.styleInFile.empty()) return document.encode(item.style);
  if (holdsLineBreak(std::string_view(item.styleInFile)))
    throw std::invalid_argument("a DXF value cannot hold a line break");
  return item.styleInFile;
}

Fields textFields(Document& document, const NewText& item, RecordTexts& texts) {
  texts.layer = document.encode(item.layer);
  Fields f =
      commonFields(document, texts.handle, texts.layer, item.color, modelSpaceOwner(document));
  f.setNumber(Slot::X, item.x);
  f.setNumber(Slot::Y, item.y);
  f.setNumber(Slot::Height, item.height);
  texts.contents = document.encode(item.contents);
  f.setText(Slot::Contents, texts.contents);
  if (item.rotationDegrees != 0.0) f.setNumber(Slot::Rotation, item.rotationDegrees);
  f.setNumber(Slot::WidthFactor, item.widthFactor);
  if (item.horizontalAlignment != 0) {
    f.setInteger(Slot::HAlign, std::int64_t{item.horizontalAlignment});
    f.setNumber(Slot::AlignX, item.alignX);
    f.setNumber(Slot::AlignY, item.alignY);
    f.setNumber(Slot::AlignZ, 0.0);
  }
  texts.style = styleOf(document, item);
  f.setText(Slot::Style, texts.style);
  return f;
}

void emitPolyline(Document& document, const NewPolyline& item, EntityOut& out) {
  if (item.vertices.size() < 2) throw std::invalid_argument("a polyline needs two vertices");
  const Generation gen = generationOf(document);
  // Every record of the polyline is on its layer.
  const std::string layer = document.encode(item.layer);
  HandleText parent;
  Fields head = commonFields(document, parent, layer, item.color, modelSpaceOwner(document));
  head.setInteger(Slot::Flags, std::int64_t{item.closed ? 1 : 0});
  out.main("POLYLINE", gen, head);
  // Vertices and SEQEND are owned by the POLYLINE from R13 on.
  const std::string_view owner = gen == Generation::R13On ? parent.view() : std::string_view();
  // The vertices share owner, layer and colour: one set of fields, given each vertex's handle
  // (in the order separate fields would have taken them) and its numbers.
  const bool handles = document.usesHandles();
  HandleText handle;
  Fields f;
  for (std::size_t i = 0; i < item.vertices.size(); ++i) {
    const NewVertex& v = item.vertices[i];
    if (i == 0) {
      f = commonFields(document, handle, layer, item.color, owner);
    } else if (handles) {
      handle.set(document.newHandleNumber());
      f.setText(Slot::Handle, handle.view());
    }
    f.setNumber(Slot::X, v.x);
    f.setNumber(Slot::Y, v.y);
    f.setNumber(Slot::StartWidth, v.startWidth);
    f.setNumber(Slot::EndWidth, v.endWidth);
    out.child("VERTEX", gen, f);
  }
  out.seqend(gen, commonFields(document, handle, layer, item.color, owner));
}

void checkAttachment(const NewMText& item) {
  if (item.attachment < 1 || item.attachment > 9) {
    throw std::invalid_argument("an MTEXT attachment point runs from 1 to 9");
  }
}

// An MTEXT of R13 on.
void emitMText(Document& document, const NewMText& item, EntityOut& out) {
  RecordTexts texts;
  texts.layer = document.encode(item.layer);
  Fields f =
      commonFields(document, texts.handle, texts.layer, item.color, modelSpaceOwner(document));
  // Contents on one line and short enough for one piece, as most are, are taken as they are.
  std::u16string withParagraphs;
  std::u16string_view contents = item.contents;
  if (holdsLineBreak(contents)) {
    withParagraphs = mtextWithParagraphs(contents);
    contents = withParagraphs;
  }
  if (fitsOnePiece(contents)) {
    texts.contents = document.encode(contents);
  } else {
    std::vector<std::u16string_view> pieces = splitMTextChunks(contents);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
      texts.chunks.push_back(document.encode(pieces[i]));
    texts.contents = document.encode(pieces.back());
  }
  f.chunks = texts.chunks;
  f.setText(Slot::Contents, texts.contents);
  f.setNumber(Slot::X, item.x);
  f.setNumber(Slot::Y, item.y);
  f.setNumber(Slot::Height, item.height);
  f.setNumber(Slot::RefWidth, item.referenceWidth);
  f.setInteger(Slot::Attachment, std::int64_t{item.attachment});
  texts.style = styleOf(document, item);
  f.setText(Slot::Style, texts.style);
  if (item.lineSpacing != 1.0) {
    f.setInteger(Slot::SpacingStyle, std::int64_t{1});
    f.setNumber(Slot::LineSpacing, item.lineSpacing);
  }
  out.main("MTEXT", Generation::R13On, f);
}

}  // namespace

Entity buildPolyline(Document& document, const NewPolyline& item, NewEntityForm form) {
  EntityOut out(document, form);
  emitPolyline(document, item, out);
  return out.take();
}

Entity buildText(Document& document, const NewText& item, NewEntityForm form) {
  EntityOut out(document, form);
  RecordTexts texts;
  out.main("TEXT", generationOf(document), textFields(document, item, texts));
  return out.take();
}

std::vector<Entity> buildMText(Document& document, const NewMText& item, NewEntityForm form) {
  checkAttachment(item);
  if (generationOf(document) == Generation::R12)
    throw std::logic_error("an R12 drawing has no MTEXT");
  EntityOut out(document, form);
  emitMText(document, item, out);
  std::vector<Entity> entities;
  entities.push_back(out.take());
  return entities;
}

void writePolyline(Document& document, const NewPolyline& item, std::string& bytes) {
  EntityOut out(document, bytes);
  emitPolyline(document, item, out);
}

void writeText(Document& document, const NewText& item, std::string& bytes) {
  EntityOut out(document, bytes);
  RecordTexts texts;
  out.main("TEXT", generationOf(document), textFields(document, item, texts));
}

void writeMText(Document& document, const NewMText& item, std::string& bytes) {
  checkAttachment(item);
  if (generationOf(document) == Generation::R12)
    throw std::logic_error("an R12 drawing has no MTEXT");
  EntityOut out(document, bytes);
  emitMText(document, item, out);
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
