#include "standins/cad/dxf/document_reader.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/dxf/tag_reader.h"

namespace gw::cad::dxf {

namespace {

// Reads the sections with one tag of look-ahead.
class Parser {
 public:
  // With `packedSource` (holding `bytes`), entities of the ENTITIES section are kept packed
  // as stretches of it.
  Parser(std::string_view bytes, std::string_view source,
         std::shared_ptr<const std::string> packedSource = nullptr)
      : reader_(bytes, source), packedSource_(std::move(packedSource)) {
    advance();
  }

  Entity onlyEntity() {
    if (!look_ || look_->code() != 0) reader_.fail(lookLine_, "no entity");
    Entity e = entity();
    if (look_) reader_.fail(lookLine_, "more than one entity");
    return e;
  }

  Document document() {
    std::vector<Section> sections;
    std::vector<Tag> loose;
    for (;;) {
      if (!look_) reader_.fail(0, "the file ends without EOF (is it truncated?)");
      if (look_->code() != 0) {
        loose.push_back(take());
        continue;
      }
      std::string_view kind = look_->trimmed();
      if (kind == "SECTION") {
        sections.push_back(section(std::move(loose)));
        loose.clear();
      } else if (kind == "EOF") {
        Tag eof = std::move(*look_);
        std::string trailer(reader_.rest());
        return Document(std::string(reader_.prefix()), std::move(sections), std::move(loose),
                        std::move(eof), std::move(trailer), reader_.lineEnd());
      } else if (kind == "ENDSEC") {
        reader_.fail(lookLine_, "ENDSEC without a SECTION");
      } else {
        reader_.fail(lookLine_, std::string(kind) + " outside a section");
      }
    }
  }

 private:
  void advance() {
    lookOffset_ = reader_.offset();
    Tag t;
    if (reader_.next(t)) {
      look_ = std::move(t);
      lookLine_ = reader_.line();
    } else {
      look_.reset();
    }
  }

  Tag take() {
    Tag t = std::move(*look_);
    advance();
    return t;
  }

  bool lookIs(std::string_view type) const {
    return look_ && look_->code() == 0 && look_->trimmed() == type;
  }

  // At the section's ENDSEC; fails when the section is cut short by the end of the file or
  // by another SECTION or EOF.
  bool atSectionEnd() {
    if (lookIs("ENDSEC")) return true;
    if (!look_ || lookIs("SECTION") || lookIs("EOF")) {
      reader_.fail(sectionLine_, "section " + sectionName_ + " has no ENDSEC");
    }
    return false;
  }

  std::vector<Tag> leadTags() {
    std::vector<Tag> lead;
    while (look_ && look_->code() != 0) lead.push_back(take());
    return lead;
  }

  // Gathered in a scratch list first so that each record's own list is allocated once.
  Record record() {
    scratch_.clear();
    scratch_.push_back(take());
    while (look_ && look_->code() != 0) scratch_.push_back(take());
    Record r;
    r.tags.assign(std::make_move_iterator(scratch_.begin()),
                  std::make_move_iterator(scratch_.end()));
    return r;
  }

  // An entity with the records that belong to it: VERTEX and SEQEND after a POLYLINE, ATTRIB
  // and SEQEND after an INSERT.
  Entity entity() {
    Entity e{record(), {}, std::nullopt};
    std::string_view type = e.type();
    const char* child = type == "POLYLINE" ? "VERTEX" : type == "INSERT" ? "ATTRIB" : nullptr;
    if (child == nullptr) return e;
    while (lookIs(child)) e.children.push_back(record());
    const Tag* follow = e.main.find(66);
    bool expectsEnd = type == "POLYLINE" || !e.children.empty() ||
                      (follow && follow->toInteger().value_or(0) == 1);
    if (expectsEnd && lookIs("SEQEND")) e.seqend = record();
    return e;
  }

  Section section(std::vector<Tag> before) {
    sectionLine_ = lookLine_;
    Section s;
    s.before = std::move(before);
    s.begin = take();
    if (!look_ || look_->code() != 2) {
      reader_.fail(sectionLine_, "SECTION without a name (group code 2)");
    }
    s.name = take();
    sectionName_ = std::string(s.name.trimmed());
    if (sectionName_ == "HEADER")
      s.body = header();
    else if (sectionName_ == "CLASSES" || sectionName_ == "OBJECTS")
      s.body = records();
    else if (sectionName_ == "TABLES")
      s.body = tables();
    else if (sectionName_ == "BLOCKS")
      s.body = blocks();
    else if (sectionName_ == "ENTITIES")
      s.body = entities();
    else
      s.body = raw();
    s.end = take();
    return s;
  }

  Header header() {
    Header h;
    while (look_ && look_->code() != 0 && look_->code() != 9) h.lead.push_back(take());
    while (!atSectionEnd()) {
      if (look_->code() == 0) {
        reader_.fail(lookLine_, std::string(look_->trimmed()) + " inside the HEADER section");
      }
      HeaderVariable v{take(), {}};
      while (look_ && look_->code() != 0 && look_->code() != 9) v.values.push_back(take());
      h.variables.push_back(std::move(v));
    }
    return h;
  }

  RecordList records() {
    RecordList list{leadTags(), {}};
    while (!atSectionEnd()) list.records.push_back(record());
    return list;
  }

  Tables tables() {
    Tables t{leadTags(), {}};
    while (!atSectionEnd()) {
      if (!lookIs("TABLE")) {
        reader_.fail(lookLine_, std::string(look_->trimmed()) + " outside a TABLE");
      }
      std::size_t tableLine = lookLine_;
      Table table;
      table.head = record();
      while (!lookIs("ENDTAB")) {
        if (!look_ || lookIs("TABLE") || lookIs("ENDSEC") || lookIs("SECTION") || lookIs("EOF")) {
          reader_.fail(tableLine, "table " + std::string(table.name()) + " has no ENDTAB");
        }
        table.records.push_back(record());
      }
      table.end = record();
      t.tables.push_back(std::move(table));
    }
    return t;
  }

  Blocks blocks() {
    Blocks b{leadTags(), {}};
    while (!atSectionEnd()) {
      if (!lookIs("BLOCK")) {
        reader_.fail(lookLine_, std::string(look_->trimmed()) + " outside a BLOCK");
      }
      std::size_t blockLine = lookLine_;
      Block block;
      block.begin = record();
      while (!lookIs("ENDBLK")) {
        if (!look_ || lookIs("BLOCK") || lookIs("ENDSEC") || lookIs("SECTION") || lookIs("EOF")) {
          reader_.fail(blockLine, "block " + std::string(block.name()) + " has no ENDBLK");
        }
        block.entities.push_back(entity());
      }
      block.end = record();
      b.blocks.push_back(std::move(block));
    }
    return b;
  }

  Entities entities() {
    Entities e{leadTags(), {}};
    while (!atSectionEnd()) e.entities.push_back(packedSource_ ? packedEntity() : entity());
    return e;
  }

  // An entity as entity() groups its records, kept as the stretch of the bytes it spans; its
  // tags are looked through as views, never made.
  Entity packedEntity() {
    const std::size_t begin = lookOffset_;
    const std::string type(look_->trimmed());
    const char* child = type == "POLYLINE" ? "VERTEX" : type == "INSERT" ? "ATTRIB" : nullptr;
    bool follows = false;  // the record's own 66 is 1
    skipRecord(child ? &follows : nullptr);
    if (child != nullptr) {
      bool anyChild = false;
      while (lookIs(child)) {
        skipRecord(nullptr);
        anyChild = true;
      }
      if ((type == "POLYLINE" || anyChild || follows) && lookIs("SEQEND")) skipRecord(nullptr);
    }
    Entity e;
    // A tag follows (the section's ENDSEC at the latest, or the section fails), so the
    // entity's last line ended with its line break and the stretch holds its tags exactly.
    if (look_) e.packed = PackedBytes(packedSource_, begin, lookOffset_ - begin);
    return e;
  }

  // Reads past the record at the look-ahead to the next code 0 tag, which becomes the
  // look-ahead. With `follows`, tells whether the record's own 66 (Record::find) is 1.
  void skipRecord(bool* follows) {
    OwnTags own;
    bool seeking = follows != nullptr;
    for (;;) {
      lookOffset_ = reader_.offset();
      TagReader::TagLines lines;
      if (!reader_.nextLines(lines)) {
        look_.reset();
        return;
      }
      if (lines.code == 0) {
        look_ = lines.toTag();
        lookLine_ = reader_.line();
        return;
      }
      if (!seeking) continue;
      const OwnTags::Kind kind = own.next(lines.code, lines.value);
      if (kind == OwnTags::Kind::End) {
        seeking = false;
      } else if (kind == OwnTags::Kind::Own && lines.code == 66) {
        *follows = parseInteger(lines.value).value_or(0) == 1;
        seeking = false;
      }
    }
  }

  RawBody raw() {
    RawBody body;
    while (!atSectionEnd()) body.tags.push_back(take());
    return body;
  }

  TagReader reader_;
  std::shared_ptr<const std::string> packedSource_;
  std::optional<Tag> look_;
  std::size_t lookOffset_ = 0;  // where the look-ahead tag starts in the bytes
  std::size_t lookLine_ = 0;
  std::size_t sectionLine_ = 0;
  std::string sectionName_;
  std::vector<Tag> scratch_;
};

}  // namespace

Document parseDocument(std::string_view bytes, std::string_view source) {
  if (bytes.empty()) throw DxfError(source, 0, "the file is empty");
  return Parser(bytes, source).document();
}

Document parsePackedDocument(std::shared_ptr<const std::string> bytes, std::string_view source) {
  if (bytes->empty()) throw DxfError(source, 0, "the file is empty");
  const std::string_view view(*bytes);
  // Stretches are kept as 32-bit offsets; larger bytes keep their entities as records.
  if (view.size() > std::numeric_limits<std::uint32_t>::max()) return parseDocument(view, source);
  return Parser(view, source, std::move(bytes)).document();
}

}  // namespace gw::cad::dxf

namespace gw::cad::dxf {

Entity parseEntity(std::string_view bytes, std::string_view source) {
  return Parser(bytes, source).onlyEntity();
}

}  // namespace gw::cad::dxf
