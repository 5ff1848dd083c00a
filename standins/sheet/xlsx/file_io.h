// Reading a workbook file whole, with its size checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace gw::sheet::xlsx {

// The most a workbook file may be.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 31;

// Throws XlsxError naming the file when it cannot be read, is no regular file or is larger
// than kMaxFileBytes.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace gw::sheet::xlsx
