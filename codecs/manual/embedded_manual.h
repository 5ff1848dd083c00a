// The user manual the program carries: the window's InsertFile1 as its description stores it.
#pragma once

#include <cstdint>
#include <span>

#include "codecs/manual/insert_file.h"

namespace gw::manual {

// The compressed block of the manual document.
std::span<const std::uint8_t> embeddedManual();

// InsertFile1 as loaded with the window: AnyFile, then AnyFileData.
TInsertFile manualInsertFile();

}  // namespace gw::manual
