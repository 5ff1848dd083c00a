// Where a drawing entity's records are in the document: `count` entities of the ENTITIES
// section from `first` (one, or in R12 an MTEXT's TEXT lines, possibly none).
#pragma once

#include <cstddef>

namespace gw::cad::file {

struct EntityPlace {
  std::size_t first = 0;
  std::size_t count = 1;
  bool operator==(const EntityPlace&) const = default;
};

}  // namespace gw::cad::file
