#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/files/file_kind.h"

namespace gw::files {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
#ifdef _WIN32
    if (fd >= 0) ::_close(fd);
#else
    if (fd >= 0) ::close(fd);
#endif
  }
  int release() {
    int kept = fd;
    fd = -1;
    return kept;
  }
};

std::string tooLarge(const SizeLimit& limit) {
  return "it is larger than " + readableSize(limit.bytes) + ", the most " + limit.kind + " may be";
}

[[noreturn]] void failWithErrno(const std::filesystem::path& path, std::string_view what) {
  const int error = errno;
  throw ReadError(path, std::string(what) + " (" + std::strerror(error) + ")", error);
}

}  // namespace

ReadError::ReadError(const std::filesystem::path& file, std::string reason, int error)
    : std::runtime_error(file.string() + ": " + reason),
      reason_(std::move(reason)),
      error_(error) {}

std::string readableSize(std::uint64_t bytes) {
  static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  if (bytes < 1024 || bytes % 1024 != 0) return std::to_string(bytes) + " bytes";
  std::uint64_t value = bytes / 1024;
  int unit = 0;
  while (unit < 3 && value % 1024 == 0) {
    value /= 1024;
    ++unit;
  }
  return std::to_string(value) + " " + kUnits[unit];
}

#ifdef _WIN32
// Windows: no FIFOs in the file system, but a path may name a device ("NUL", "COM1") or a pipe,
// which the handle's type tells from a file on a disk.
int openRegularFile(const std::filesystem::path& path, const SizeLimit& limit) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ReadError(path, "it is a directory");
  Descriptor file{::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)};
  if (file.fd < 0) failWithErrno(path, "cannot open it");
  if (GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(file.fd))) != FILE_TYPE_DISK)
    throw ReadError(path, "it is a device, not a file");
  struct _stat64 st {};
  if (::_fstat64(file.fd, &st) != 0) failWithErrno(path, "cannot read it");
  if (static_cast<std::uint64_t>(st.st_size) > limit.bytes) throw ReadError(path, tooLarge(limit));
  return file.release();
}

std::string readWholeFile(const std::filesystem::path& path, const SizeLimit& limit) {
  Descriptor file{openRegularFile(path, limit)};
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const int n = ::_read(file.fd, buffer, sizeof buffer);
    if (n < 0) failWithErrno(path, "cannot read it");
    if (n == 0) break;
    if (bytes.size() + static_cast<std::uint64_t>(n) > limit.bytes)
      throw ReadError(path, tooLarge(limit));
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}
#else
int openRegularFile(const std::filesystem::path& path, const SizeLimit& limit) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is refused below.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) failWithErrno(path, "cannot open it");
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) failWithErrno(path, "cannot read it");
  if (!S_ISREG(st.st_mode)) {
    std::string kind = kindOfMode(st.st_mode);
    throw ReadError(path,
                    S_ISDIR(st.st_mode) ? "it is a directory" : "it is " + kind + ", not a file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit.bytes) throw ReadError(path, tooLarge(limit));
  // Reads of a regular file do not block; clear the flag for readers that hand the
  // descriptor on.
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  return file.release();
}

std::string readWholeFile(const std::filesystem::path& path, const SizeLimit& limit) {
  Descriptor file{openRegularFile(path, limit)};
  struct stat st {};
  ::fstat(file.fd, &st);
  std::string bytes;
  // The size the file system reports is a first guess only: the file may change meanwhile.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      failWithErrno(path, "cannot read it");
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::uint64_t>(n) > limit.bytes)
      throw ReadError(path, tooLarge(limit));
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

#endif

}  // namespace gw::files
