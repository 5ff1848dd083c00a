// What a path names on disk, in the words an error message uses, and where a chain of symbolic
// links ends.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace gw::files {

// "a directory", "a character device", "a block device", "a FIFO", "a socket", "a symbolic
// link" or "a regular file" for the type bits of a file mode.
std::string kindOfMode(mode_t mode);

// The path that `path` ends at once every symbolic link on the way is followed, the last one
// possibly naming a file that does not exist yet (a new file is then created there). Raises
// std::system_error (ELOOP) for a loop of links, or for a link that cannot be read.
std::filesystem::path followLinks(const std::filesystem::path& path);

}  // namespace gw::files
