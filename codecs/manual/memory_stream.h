// A byte buffer with a read/write position, as the block helpers hand streams around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw::manual {

using Bytes = std::vector<std::uint8_t>;

struct MemoryStream {
  Bytes bytes;
  std::size_t position = 0;
};

}  // namespace gw::manual
