// The file's records of an entity new to the drawing: 2-D polylines, MTEXT and TEXT through
// the DXF layer's builders; lines and light-weight polylines as the CAD program writes them
// (a light-weight polyline is a 2-D POLYLINE in R12, which has none). An MTEXT in R12, which
// has none either, is the TEXT entities of mtext_as_texts.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/entity.h"

namespace gw::cad::file {

// `style` names the text style of TEXT and MTEXT (bytes in the file's encoding). Throws
// AutomationError for what the file cannot hold: a TEXT string with a line break, an entity
// of another kind. With NewEntityForm::Packed, 2-D polylines, TEXT and MTEXT come packed
// (lines and light-weight polylines, and the TEXT entities of an R12 MTEXT, as records all
// the same).
std::vector<dxf::Entity> buildEntities(dxf::Document& document, const Entity& entity,
                                       std::string_view style,
                                       dxf::NewEntityForm form = dxf::NewEntityForm::Records);

// The tags of a new 2-D polyline, TEXT or MTEXT of an R13-or-later drawing appended to `bytes`
// as the document's writer writes them, for a file being written (see dxf::writeMText): the
// same bytes as the packed form of buildEntities. Other entities throw std::logic_error.
void writeNewEntity(dxf::Document& document, const Entity& entity, std::string_view style,
                    std::string& bytes);

}  // namespace gw::cad::file
