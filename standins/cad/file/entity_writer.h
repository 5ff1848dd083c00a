// Changes of the drawing's entities written into the file's records of them. Only the tags
// whose values changed are rewritten (or added where the record lacks them); every other tag
// keeps its bytes. Which tags that are depends on the record's type, not on the drawing's
// kind: a light-weight polyline made in an R12 drawing is a POLYLINE there.
#pragma once

#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"
#include "standins/cad/entity.h"

namespace gw::cad::file {

// `target` is the file's entity behind the drawing entity that changes from `before` to
// `after`. Throws AutomationError for a change the file cannot hold.
void writeChange(dxf::Document& document, dxf::Entity& target, const Entity& before,
                 const Entity& after);

// The parts of it, by the record's type.
void writePolylineChange(dxf::Document& document, dxf::Entity& target, const Entity& before,
                         const Entity& after);
void writeLightweightPolylineChange(dxf::Record& main, const Entity& before, const Entity& after);
void writeTextChange(const dxf::Document& document, dxf::Record& main, const Entity& before,
                     const Entity& after);
void writeMTextChange(const dxf::Document& document, dxf::Record& main, const Entity& before,
                      const Entity& after);

}  // namespace gw::cad::file
