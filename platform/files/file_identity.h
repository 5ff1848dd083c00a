// Which file on disk a path names, so that two paths can be found to name the same file
// through a symbolic or hard link.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace gw::files {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `path` names after following symbolic links; nothing when there
// is no such file.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

}  // namespace gw::files
