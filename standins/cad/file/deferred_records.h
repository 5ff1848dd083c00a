// When the file's records of a new entity can be made later, from the entity as it is then,
// instead of at once and changed edit by edit: the two must give the same tags, byte for
// byte, and the same handles.
#pragma once

#include <cstdint>

#include "standins/cad/dxf/document.h"
#include "standins/cad/entity.h"

namespace gw::cad::file {

// Whether the records of `entity`, new to `document`, can wait: an R13-or-later drawing, a
// kind and values the records can hold (what they cannot hold must raise when it is added).
bool canDeferRecords(const dxf::Document& document, const Entity& entity);

// Whether records made from `after` equal those made from `before` with the change to `after`
// written onto them (see entity_writer.h), and `after` can still wait; `before` is the state of
// a waiting entity, which can wait.
bool changeKeepsDeferredRecords(const dxf::Document& document, const Entity& before,
                                const Entity& after);

// How many handles the records of a waiting entity take.
std::uint64_t deferredHandleCount(const dxf::Document& document, const Entity& entity);

}  // namespace gw::cad::file
