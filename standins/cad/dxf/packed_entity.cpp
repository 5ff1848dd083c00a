/*
 * Turns an unchanged entity into the bytes of its tags and back, and walks those bytes tag by tag.
 * packEntity checks every tag of main, children and seqend, writes them through a TagWriter into a
 * string, and replaces the entity with that string. unpackEntity parses the bytes back into
 * records. PackedTags reads the same bytes two lines at a time without building records.
 */
#include "standins/cad/dxf/packed_entity.h"

#include <charconv>

#include "standins/cad/dxf/byte_sink.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/tag_writer.h"

namespace gw::cad::dxf {

namespace {

template <typename Fn>
void forEachRecord(const Entity& e, Fn fn) {
  fn(e.main);
  for (const Record& r : e.children) fn(r);
  if (e.seqend) fn(*e.seqend);
}

bool asTheFileHeldIt(const Entity& e) {
  bool clean = true;
  forEachRecord(e, [&](const Record& r) {
    for (const Tag& t : r.tags) {
      // One changed tag, or one line that had no line break, keeps the whole entity unpacked.
      if (t.dirty() || t.codeEnd() == LineEnd::None || t.valueEnd() == LineEnd::None) clean = false;
    }
  });
  return clean;
}

}  // namespace

bool packEntity(Entity& entity) {
  // An entity that is already packed, or whose main record has no tags, is left as it is.
  if (!entity.packed.empty() || entity.main.tags.empty() || !asTheFileHeldIt(entity)) return false;
  StringSink sink;
  {
    // Tags read from a file end as they ended there; the document's line end is never used.
    TagWriter w(sink, LineEnd::Lf);
    forEachRecord(entity, [&](const Record& r) {
      for (const Tag& t : r.tags) w.write(t);
    });
    w.flush();
  }
  std::string bytes = sink.take();
  // The string lives as long as the entity, so the sink's spare capacity is dropped.
  bytes.shrink_to_fit();
  // The reset empties main, children and seqend, so a packed entity holds only its bytes.
  entity = Entity{};
  entity.packed = PackedBytes(std::move(bytes));
  return true;
}

void unpackEntity(Entity& entity) {
  if (entity.packed.empty()) return;
  entity = parseEntity(entity.packed.view(), "a packed entity");
}

bool PackedTags::next(int& code, std::string_view& value) {
  if (rest_.empty()) return false;
  std::string_view codeLine = takeLine();
  value = takeLine();
  std::string_view digits = trimBlanks(codeLine);
  code = 0;
  // A code line with no leading digits leaves code at 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), code);
  return true;
}

std::string_view PackedTags::takeLine() {
  const std::size_t lf = rest_.find('\n');
  std::string_view line = rest_.substr(0, lf);
  // With no LF left, the rest is the last line and rest_ becomes empty. A CR before the LF is cut
  // below, so LF and CRLF bytes read alike.
  rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace gw::cad::dxf
