// The memory a drawing takes when the stand-in CAD program opens it, against the file's size.
//
//   drawing_memory make TEXTS OUT.dxf   writes a drawing of TEXTS single-line texts in a grid
//   drawing_memory load IN.dxf          opens it and prints the memory it took
//
// "load" prints the resident memory the open drawing holds and the peak while opening, both
// over what the process held before, and their ratios to the file's size.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text.h"
#include "process_memory.h"
#include "standins/cad/application.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"
#include "standins/cad/file/drawing_file.h"

namespace {

namespace fs = std::filesystem;
namespace dxf = gw::cad::dxf;

// Resident memory now, from /proc/self/statm, in bytes.

int make(int texts, const fs::path& out) {
  dxf::Document doc = dxf::newDocument();
  for (int i = 0; i < texts; ++i) {
    dxf::NewText text;
    text.x = (i % 100) * 20.0;
    text.y = (i / 100) * -8.0;
    text.contents = u"单元 " + gw::utf8ToUtf16(std::to_string(i));
    dxf::addText(doc, text);
  }
  std::ofstream(out, std::ios::binary) << dxf::documentBytes(doc);
  std::printf("%d texts, %lld bytes\n", texts, static_cast<long long>(fs::file_size(out)));
  return 0;
}

int load(const fs::path& in) {
  const auto fileSize = static_cast<double>(fs::file_size(in));
  auto app = gw::cad::Application::create();
  const long long before = gw::bench::residentBytes();
  auto file = gw::cad::file::DrawingFile::open(app, in);
  const long long held = gw::bench::residentBytes() - before;
  const long long peak = gw::bench::peakBytes() - before;
  std::printf(
      "entities %zu file_bytes %.0f held_bytes %lld peak_bytes %lld held_ratio %.2f "
      "peak_ratio %.2f\n",
      app->drawing().size(), fileSize, held, peak, static_cast<double>(held) / fileSize,
      static_cast<double>(peak) / fileSize);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (verb == "make" && argc == 4) return make(std::atoi(argv[2]), argv[3]);
  if (verb == "load" && argc == 3) return load(argv[2]);
  std::fprintf(stderr, "usage: drawing_memory make TEXTS OUT.dxf | load IN.dxf\n");
  return 2;
}
