// libFuzzer target: any bytes as a DXF drawing opened by the stand-in CAD program. Opening
// either succeeds or raises DxfError; a drawing that opens is written back byte for byte.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "standins/cad/application.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/file/drawing_file.h"

using namespace gw::cad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A file in memory, opened by its path as gridwell-cli opens a drawing.
  const int fd = ::memfd_create("fuzz.dxf", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    auto app = Application::create();
    file::DrawingFile drawing = file::DrawingFile::open(app, path);
    if (dxf::documentBytes(drawing.document()) != bytes) std::abort();  // nothing lost
  } catch (const dxf::DxfError&) {
    // a damaged or foreign file: a clear error is the answer
  }
  ::close(fd);
  return 0;
}
