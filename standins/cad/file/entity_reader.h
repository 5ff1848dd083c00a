// Entities of a file's ENTITIES section as the drawing keeps them: LINE, LWPOLYLINE, 2-D
// POLYLINE, TEXT and MTEXT with their geometry and text; everything else as an entity of
// another kind with its tags, and an outline where its extent is cheap to know.
#pragma once

#include <string_view>

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/entity.h"

namespace gw::cad::file {

struct ReadContext {
  const dxf::Document& document;
  std::string_view source;  // the file, for errors
  double textHeight = 2.5;  // for TEXT and MTEXT without a height of their own
};

// Throws DxfError naming the file when a value the drawing reads is no number.
Entity readEntity(const ReadContext& context, const dxf::Entity& entity);

// Paper-space entities (67 1) are no part of model space.
bool inPaperSpace(const dxf::Entity& entity, std::string_view source);

}  // namespace gw::cad::file
