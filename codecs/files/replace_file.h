// Writing a whole file so that a failure never destroys what was there: the bytes go to a
// temporary file beside the target, which then replaces the target in one step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/files/replacing_file.h"

namespace gw::files {

// A file that could not be written; the text names the file and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The reason a file message gives in the system's words: the system's text for an error
// number, else our own reason as a sentence ("it is a FIFO, not a file" → "It is a FIFO, not a
// file").
std::string reasonInSystemWords(int error, std::string reason);

// Creates `target` or replaces it with `bytes` (files::ReplacingFile). A target that exists
// but may not be written is refused as creating it would be, and so is one that is no regular
// file (a directory, device, FIFO or socket); a symbolic link is followed as `links` allows,
// so the file it names is replaced. Raises FileError "Cannot create file "<target>".
// <reason>"; the target is then unchanged and no temporary file is left behind.
void replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                 files::LinkRule links = files::LinkRule::FollowOwnLinks);

}  // namespace gw::files
