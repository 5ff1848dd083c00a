#include "standins/cad/dxf/dxf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/dxf/replacing_file.h"

namespace gw::cad::dxf {

namespace {

// The whole file; the size the file system reports is only a first guess for the buffer.
std::string readAll(const std::filesystem::path& path) {
  const std::string name = path.string();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; the file is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw DxfError(name, 0, std::string("cannot open: ") + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    throw DxfError(name, 0, std::string("cannot read: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) throw DxfError(name, 0, "not a regular file");
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DxfError(name, 0, std::string("cannot read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace

Document loadDocument(const std::filesystem::path& path) {
  return parseDocument(readAll(path), path.string());
}

void saveDocument(const Document& document, const std::filesystem::path& path) {
  ReplacingFile file(path);
  writeDocument(document, file);
  file.commit();
}

}  // namespace gw::cad::dxf
