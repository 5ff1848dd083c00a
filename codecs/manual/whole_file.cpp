#include "codecs/manual/whole_file.h"

#include <cstdint>
#include <limits>
#include <string>

#include "codecs/files/replace_file.h"
#include "platform/files/whole_file.h"

namespace gw::manual {

namespace {

// A block holds less than 2 GiB, so no file it can carry is larger.
constexpr std::uint64_t kMostBytes = std::numeric_limits<std::int32_t>::max();

}  // namespace

Bytes readWholeFile(const std::filesystem::path& path) {
  try {
    std::string bytes = files::readWholeFile(path, {kMostBytes, "a file the manual block holds"});
    return Bytes(bytes.begin(), bytes.end());
  } catch (const files::ReadError& e) {
    throw files::FileError("Cannot open file \"" + path.string() + "\". " +
                           files::reasonInSystemWords(e.error(), e.reason()));
  }
}

}  // namespace gw::manual
