// Handles: hexadecimal numbers of up to 16 digits that name records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

// "1F" -> 31; nothing for an empty, non-hex or over-long text.
std::optional<std::uint64_t> parseHandle(std::string_view text);
// Upper-case hex without leading zeros, as the CAD program writes handles.
std::string formatHandle(std::uint64_t handle);

// Room the text of a handle takes.
inline constexpr std::size_t kHandleTextRoom = 16;
// Writes `handle` at `at` as formatHandle does and returns the end of what it wrote; `at` has
// room for kHandleTextRoom characters.
char* writeHandle(char* at, std::uint64_t handle);

// A handle's text held in place, for the records of new entities, which take one each.
class HandleText {
 public:
  void set(std::uint64_t handle) {
    size_ = static_cast<std::uint8_t>(writeHandle(digits_, handle) - digits_);
  }
  std::string_view view() const { return std::string_view(digits_, size_); }

 private:
  char digits_[kHandleTextRoom] = {};
  std::uint8_t size_ = 0;
};

}  // namespace gw::cad::dxf
