// Reading a whole file into memory.
#pragma once

#include <filesystem>

#include "codecs/manual/memory_stream.h"

namespace gw::manual {

// Refuses what is no regular file or is larger than a block can hold. Raises FileError
// "Cannot open file "<path>". <reason>" (replace_file.h).
Bytes readWholeFile(const std::filesystem::path& path);

}  // namespace gw::manual
