// The file's records of an entity new to the drawing, made from the entity as it is: lines,
// light-weight polylines (a 2-D POLYLINE in R12, which has none), 2-D polylines, TEXT and MTEXT
// through the DXF layer's builders. An MTEXT in R12, which has none either, is the TEXT entities
// of mtext_as_texts.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/entity.h"

namespace gw::cad::file {

// Throws AutomationError for an entity whose records the file cannot hold: one of another
// kind, a polyline or line short of vertices, a number that is not finite, an MTEXT attachment
// point off the grid. An entity that passes is written without fail.
void checkNewEntity(const dxf::Document& document, const Entity& entity);

// How many handles the records of `entity` take: one per record (a POLYLINE, its VERTEX
// records and SEQEND; in R12 each TEXT line of an MTEXT, at least one); none in a drawing
// without handles.
std::uint64_t handlesTaken(const dxf::Document& document, const Entity& entity);

// `style` names the text style of TEXT and MTEXT (bytes in the file's encoding); `handles`
// gives the records theirs in order. The entity has passed checkNewEntity.
std::vector<dxf::Entity> buildEntities(const dxf::Document& document, const Entity& entity,
                                       std::string_view style, dxf::NewHandles& handles);
// The same tags appended to `bytes` as the document's writer writes them, for a file being
// written.
void writeNewEntity(const dxf::Document& document, const Entity& entity, std::string_view style,
                    dxf::NewHandles& handles, std::string& bytes);

}  // namespace gw::cad::file
