// Which file on disk a path names, so that two paths can be found to name the same file
// through a symbolic or hard link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace gw::files {

struct FileIdentity {
  std::uint64_t device = 0;  // the device (the volume on Windows)
  std::uint64_t inode = 0;   // the file on it
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `path` names after following symbolic links; nothing when there
// is no such file.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

}  // namespace gw::files
