#include "standins/cad/dxf/packed_entity.h"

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
      if (t.dirty() || t.codeEnd() == LineEnd::None || t.valueEnd() == LineEnd::None) clean = false;
    }
  });
  return clean;
}

}  // namespace

bool packEntity(Entity& entity) {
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
  bytes.shrink_to_fit();
  entity = Entity{};
  entity.packed = std::move(bytes);
  return true;
}

void unpackEntity(Entity& entity) {
  if (entity.packed.empty()) return;
  entity = parseEntity(entity.packed, "a packed entity");
}

}  // namespace gw::cad::dxf
