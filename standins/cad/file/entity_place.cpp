/*
 * Builds an EntityPlace, refusing a first or an end past the 32-bit range.
 */
#include "standins/cad/file/entity_place.h"

#include <limits>
#include <stdexcept>

namespace gw::cad::file {

EntityPlace EntityPlace::of(std::size_t first, std::size_t count) {
  constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
  // Tested as count > kMost - first so that first + count cannot wrap; first = kMost with count 1
  // throws.
  if (first > kMost || count > kMost - first)
    throw std::length_error("too many entities in the drawing file");
  return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count)};
}

}  // namespace gw::cad::file
