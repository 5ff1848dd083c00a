// Reads the bytes of an ASCII DXF file into a Document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "standins/cad/dxf/document.h"

namespace gw::cad::dxf {

// `source` names the file in error messages. Throws DxfError for a file that is not ASCII
// DXF, has a group code that is no integer, an odd number of lines, sections, tables or
// blocks that do not close, or no EOF.
Document parseDocument(std::string_view bytes, std::string_view source);
// As above, with each entity of the ENTITIES section kept packed (packed_entity.h) as the
// stretch of `bytes` it was read from, which the entities share: a large drawing then takes
// little more memory than its file, and its tags are never all held at once.
Document parsePackedDocument(std::shared_ptr<const std::string> bytes, std::string_view source);

}  // namespace gw::cad::dxf

namespace gw::cad::dxf {

// One entity (with its VERTEX or ATTRIB records and SEQEND) from the bytes of its tags, as
// parseDocument would read it in the ENTITIES section. Throws DxfError when the bytes hold
// anything else.
Entity parseEntity(std::string_view bytes, std::string_view source);

}  // namespace gw::cad::dxf
