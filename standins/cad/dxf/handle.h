// Handles: hexadecimal numbers of up to 16 digits that name records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

// "1F" -> 31; nothing for an empty, non-hex or over-long text.
std::optional<std::uint64_t> parseHandle(std::string_view text);
// Upper-case hex without leading zeros, as the CAD program writes handles.
std::string formatHandle(std::uint64_t handle);

}  // namespace gw::cad::dxf
