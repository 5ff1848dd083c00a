// Reading a whole file from outside, refusing what is no regular file (a FIFO would block, a
// device such as /dev/zero never ends) and what is larger than its kind of file may be.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace gw::files {

// How large a kind of file may be, and its name in messages ("an options file").
struct SizeLimit {
  std::uint64_t bytes = 0;
  const char* kind = "a file";
};

// A file that could not be read; the reason names no file, so that each reader words its own
// message around it.
class ReadError : public std::runtime_error {
 public:
  // what(): "<file>: <reason>".
  ReadError(const std::filesystem::path& file, std::string reason, int error = 0);
  // "it is a directory", "cannot open it (No such file or directory)", "it is larger than
  // 16 MiB, the most an options file may be"...
  const std::string& reason() const { return reason_; }
  // The system's error number behind it; 0 for a refusal of ours.
  int error() const { return error_; }

 private:
  std::string reason_;
  int error_ = 0;
};

// The size in readable form: "16 MiB", "2 GiB", "300 bytes".
std::string readableSize(std::uint64_t bytes);

// Opens `path` for reading without blocking on a FIFO and checks that it is a regular file of
// at most `limit` bytes; returns the open descriptor, which the caller closes. Raises
// ReadError.
int openRegularFile(const std::filesystem::path& path, const SizeLimit& limit);

// The whole contents of a regular file of at most `limit` bytes. Raises ReadError.
std::string readWholeFile(const std::filesystem::path& path, const SizeLimit& limit);

}  // namespace gw::files
