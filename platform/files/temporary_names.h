// The names of the temporary files a save writes beside its target: hidden, carrying the
// process that writes them so that one left by a killed process can be told from one still in
// use, and never longer than a file name may be.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace gw::files {

// "." + key + "." + pid + "-" + n + ".saving", where the key is the target's file name, or,
// when that would make the name longer than `nameMax` bytes, a prefix of it (whole UTF-8
// characters) and a hash of the whole name.
std::string temporaryName(std::string_view targetName, pid_t pid, unsigned n, std::size_t nameMax);

// The process a temporary file of `targetName` was written by; 0 for any other name.
pid_t writerOfTemporary(std::string_view fileName, std::string_view targetName,
                        std::size_t nameMax);

// Removes the temporary files of `targetName` in `folder` whose writing process has ended
// (killed while saving). Files it cannot remove are left alone.
void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view targetName,
                            std::size_t nameMax);

// The longest file name the file system of `folder` takes (255 when it does not say).
std::size_t nameLimitOf(const std::filesystem::path& folder);

}  // namespace gw::files
