// Where a drawing entity's records are in the document: `count` entities of the ENTITIES
// section from `first` (one, or in R12 an MTEXT's TEXT lines, possibly none). Kept in 32 bits
// each, as a drawing holds one place per entity.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gw::cad::file {

struct EntityPlace {
  std::uint32_t first = 0;
  std::uint32_t count = 1;

  // Throws std::length_error when either does not fit.
  static EntityPlace of(std::size_t first, std::size_t count);
  bool operator==(const EntityPlace&) const = default;
};

}  // namespace gw::cad::file
