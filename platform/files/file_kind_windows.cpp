// What a path names on Windows, where the C runtime's mode bits know directories, character
// devices and FIFOs (pipes) only, and symbolic links are the file system's reparse points.
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/files/file_kind.h"

namespace gw::files {

namespace {

constexpr int kMaxLinks = 40;  // as many as the system follows in one path

}  // namespace

std::string kindOfMode(mode_t mode) {
  if ((mode & _S_IFMT) == _S_IFDIR) return "a directory";
  if ((mode & _S_IFMT) == _S_IFCHR) return "a character device";
  if ((mode & _S_IFMT) == _S_IFIFO) return "a FIFO";
  return "a regular file";
}

std::filesystem::path followLinks(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)) || ec) return at;
    std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) throw std::system_error(ec, path.string());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  throw std::system_error(ELOOP, std::generic_category(), path.string());
}

}  // namespace gw::files
