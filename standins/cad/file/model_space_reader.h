// The model-space entities of a DXF document as the drawing takes them in, in drawing order,
// with their places in the document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/document.h"
#include "standins/cad/entity.h"
#include "standins/cad/file/entity_place.h"

namespace gw::cad::file {

struct ModelSpaceEntities {
  std::vector<Entity> entities;
  std::vector<EntityPlace> places;
  std::string firstTextStyle;  // the style (7) of the first TEXT or MTEXT, as the file holds it
};

// `source` names the file in errors (DxfError); `textHeight` is taken by texts without a
// height of their own. Each entity read is left in the document as its file bytes
// (dxf/packed_entity.h), as the drawing will hold it: an entity the document already keeps
// packed is read from records made for the moment. What is settled by looking at every
// record (the next handle, the encoding of strings) is settled first.
ModelSpaceEntities readModelSpace(dxf::Document& document, std::string_view source,
                                  double textHeight);

}  // namespace gw::cad::file
