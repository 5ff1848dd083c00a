#include "app/manual/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/options_file/replace_file.h"

namespace gw::app::manual {

Bytes readWholeFile(const std::filesystem::path& path) {
  auto fail = [&](int error) {
    return FileError("Cannot open file \"" + path.string() + "\". " + std::strerror(error));
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw fail(EISDIR);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw fail(errno);
  Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw fail(errno);
  return bytes;
}

}  // namespace gw::app::manual
