// The user manual the program carries: the window's InsertFile1 as its description stores it.
#pragma once

#include <cstdint>
#include <span>

#include "app/manual/insert_file.h"

namespace gw::app::manual {

// The compressed block of the manual document.
std::span<const std::uint8_t> embeddedManual();

// InsertFile1 as loaded with the window: AnyFile, then AnyFileData.
TInsertFile manualInsertFile();

}  // namespace gw::app::manual
