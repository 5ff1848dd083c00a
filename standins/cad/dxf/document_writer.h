// Writes a Document back as ASCII DXF: untouched tags byte for byte, the others formatted.
#pragma once

#include <cstddef>
#include <string>

#include "standins/cad/dxf/byte_sink.h"
#include "standins/cad/dxf/document.h"

namespace gw::cad::dxf {

// The maker of the entities a document only keeps a place for: an entity of ENTITIES with
// neither tags nor bytes, whose tags its owner makes as the document is written.
class PendingEntities {
 public:
  virtual ~PendingEntities() = default;
  // Appends the tags of the entity at `index` of ENTITIES to `bytes`, as whole lines ended as
  // the document's lines end.
  virtual void writeEntity(std::size_t index, std::string& bytes) = 0;
};

// With `pending`, the empty entities of ENTITIES are written by it; without, as nothing.
void writeDocument(const Document& document, ByteSink& sink, PendingEntities* pending = nullptr);
std::string documentBytes(const Document& document);

}  // namespace gw::cad::dxf
