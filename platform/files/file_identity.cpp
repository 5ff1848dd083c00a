/*
 * Reads a path's device and inode with stat, which follows symbolic links, so linked paths compare
 * equal.
 */
#include "platform/files/file_identity.h"

#include <sys/stat.h>

namespace gw::files {

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace gw::files
