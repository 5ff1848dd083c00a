// The C++ source that carries a taken-in file in the program (codecs/manual/manual_data.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gw::take_in {

// Defines gw::manual::generated::anyFile() as `anyFile` and anyFileData() as `data`;
// `origin` names the document in the file's heading.
std::string embedSource(std::string_view origin, std::string_view anyFile,
                        std::span<const std::uint8_t> data);

}  // namespace gw::take_in
