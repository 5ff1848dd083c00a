#include "standins/sheet/xlsx/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

namespace {

std::atomic<unsigned> temporaryCounter{0};

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void cannotSave(const std::filesystem::path& path, std::string_view what, int error) {
  throw std::runtime_error("cannot save " + path.string() + ": " + std::string(what) + " (" +
                           std::strerror(error) + ")");
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is refused below.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) throw XlsxError(name, "", std::string("cannot open: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0)
    throw XlsxError(name, "", std::string("cannot read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw XlsxError(name, "", "not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes)
    throw XlsxError(name, "", "larger than a workbook file can be");
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw XlsxError(name, "", std::string("cannot read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes)
      throw XlsxError(name, "", "larger than a workbook file can be");
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.parent_path();
  const std::string stem = "." + path.filename().string() + ".saving-" + std::to_string(getpid());
  std::filesystem::path temporary;
  Descriptor file;
  // O_EXCL never reuses a name; a few attempts cover names left by a crashed process.
  for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
    temporary = folder / (stem + "-" + std::to_string(temporaryCounter++));
    file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.fd < 0 && errno != EEXIST) cannotSave(path, "cannot create a file beside it", errno);
  }
  if (file.fd < 0) cannotSave(path, "cannot create a file beside it", EEXIST);
  struct Remover {
    const std::filesystem::path& path;
    bool keep = false;
    ~Remover() {
      if (!keep) ::unlink(path.c_str());
    }
  } remover{temporary};
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) ::fchmod(file.fd, existing.st_mode & 07777);
  while (!bytes.empty()) {
    ssize_t n = ::write(file.fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      cannotSave(path, "writing failed", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(file.fd) != 0) cannotSave(path, "writing failed", errno);
  int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0) cannotSave(path, "writing failed", errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) cannotSave(path, "cannot replace it", errno);
  remover.keep = true;
}

}  // namespace gw::sheet::xlsx
