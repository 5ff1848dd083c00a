/*
 * Names a file mode's type for error messages, and follows a chain of symbolic links with lstat
 * and readlink. The walk stops at the first path that is not a link or does not exist.
 */
#include "platform/files/file_kind.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace gw::files {

namespace {

// As many links as the kernel follows in one path lookup.
constexpr int kMaxLinks = 40;

std::filesystem::path readLink(const std::filesystem::path& link) {
  std::vector<char> buffer(256);
  for (;;) {
    // readlink writes no terminator and silently truncates, so a result that fills the buffer may
    // be cut. The buffer doubles (256, then 512, and so on) until the result is shorter than the
    // buffer.
    ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) throw std::system_error(errno, std::generic_category(), link.string());
    if (static_cast<std::size_t>(n) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string kindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  // Only a mode taken from lstat can reach this case; stat has already followed the link.
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a regular file";
}

std::filesystem::path followLinks(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  // A chain of 40 links ends on the 41st pass; a 41st link raises ELOOP.
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    // A missing path is returned as is, so a dangling last link gives the path where the file is
    // created.
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::filesystem::path next = readLink(at);
    // A relative target resolves against the link's own folder, as the kernel resolves it: link
    // "/a/b" to "c" gives "/a/c".
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  throw std::system_error(ELOOP, std::generic_category(), path.string());
}

}  // namespace gw::files
