// Whole files in and out: reading a workbook file with its size checked, and saving through a
// temporary file beside the target that is renamed over it once complete, so that a failed
// or interrupted save never leaves a half-written workbook.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gw::sheet::xlsx {

// The most a workbook file may be.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 31;

// Throws XlsxError naming the file when it cannot be read, is no regular file or is larger
// than kMaxFileBytes.
std::string readWholeFile(const std::filesystem::path& path);

// Throws std::runtime_error naming the target when the file cannot be written; the target is
// then as it was.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace gw::sheet::xlsx
