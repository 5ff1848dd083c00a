/*
 * Walks a Document in file order and hands every piece to a TagWriter over the caller's ByteSink:
 * the raw prefix, then for each section its leading tags, begin, name and body, then the tags
 * before EOF, the EOF tag and the raw trailer. BodyWriter is the visitor that lays out each
 * section's body according to which variant it holds. An entity goes out as its packed bytes
 * followed by its records. An ENTITIES entry with nothing in it is a kept place: it is filled
 * through PendingEntities when one is given, and otherwise written as nothing.
 */
#include "standins/cad/dxf/document_writer.h"

#include "standins/cad/dxf/tag_writer.h"

namespace gw::cad::dxf {

namespace {

void writeTags(TagWriter& w, const std::vector<Tag>& tags) {
  for (const Tag& t : tags) w.write(t);
}

// Order matters: the main record comes before its VERTEX or ATTRIB children, and SEQEND comes last
// to close them. A part that is empty adds no bytes.
void writeEntity(TagWriter& w, const Entity& e) {
  w.writeRaw(e.packed.view());
  writeTags(w, e.main.tags);
  for (const Record& r : e.children) writeTags(w, r.tags);
  if (e.seqend) writeTags(w, e.seqend->tags);
}

// Only an entity with no part at all counts as a kept place. Any packed byte or any record tag
// makes it an ordinary entity that is written from its own contents.
bool isPlaceKept(const Entity& e) {
  return e.packed.empty() && e.main.tags.empty() && e.children.empty() && !e.seqend;
}

struct BodyWriter {
  TagWriter& w;
  PendingEntities* pending;

  void operator()(const Header& h) const {
    writeTags(w, h.lead);
    for (const HeaderVariable& v : h.variables) {
      w.write(v.name);
      writeTags(w, v.values);
    }
  }
  void operator()(const RecordList& list) const {
    writeTags(w, list.lead);
    for (const Record& r : list.records) writeTags(w, r.tags);
  }
  void operator()(const Tables& tables) const {
    writeTags(w, tables.lead);
    for (const Table& t : tables.tables) {
      writeTags(w, t.head.tags);
      for (const Record& r : t.records) writeTags(w, r.tags);
      writeTags(w, t.end.tags);
    }
  }
  void operator()(const Blocks& blocks) const {
    writeTags(w, blocks.lead);
    for (const Block& b : blocks.blocks) {
      writeTags(w, b.begin.tags);
      for (const Entity& e : b.entities) writeEntity(w, e);
      writeTags(w, b.end.tags);
    }
  }
  void operator()(const Entities& entities) const {
    writeTags(w, entities.lead);
    // `i` counts every entity of the section, kept places included. For example, a kept place in
    // third position is asked for with index 2 however its neighbours were written.
    for (std::size_t i = 0; i < entities.entities.size(); ++i) {
      const Entity& e = entities.entities[i];
      // Without `pending`, a kept place falls through to writeEntity, which writes nothing because
      // every part of it is empty.
      if (pending != nullptr && isPlaceKept(e))
        w.writeLines([&](std::string& bytes) { pending->writeEntity(i, bytes); });
      else
        writeEntity(w, e);
    }
  }
  void operator()(const RawBody& raw) const { writeTags(w, raw.tags); }
};

}  // namespace

void writeDocument(const Document& document, ByteSink& sink, PendingEntities* pending) {
  TagWriter w(sink, document.lineEnd());
  w.writeRaw(document.prefix());
  for (const Section& s : document.sections()) {
    writeTags(w, s.before);
    w.write(s.begin);
    w.write(s.name);
    std::visit(BodyWriter{w, pending}, s.body);
    w.write(s.end);
  }
  writeTags(w, document.beforeEof());
  w.write(document.eof());
  w.writeRaw(document.trailer());
  // Bytes still held by the writer reach the sink only here. If a write throws earlier, they are
  // never flushed.
  w.flush();
}

std::string documentBytes(const Document& document) {
  StringSink sink;
  writeDocument(document, sink);
  return sink.take();
}

}  // namespace gw::cad::dxf
