// gw_take_in: takes a document into a compressed block and writes the C++ source that carries
// it in the program, as the window's InsertFile1 would hold it.
//
//   gw_take_in DOCUMENT OUT.cpp [--any-file NAME]
//
// --any-file stores NAME as AnyFile instead of the document's path.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "codecs/files/replace_file.h"
#include "codecs/manual/insert_file.h"
#include "tools/take_in/embed_source.h"

namespace {

int usage() {
  std::fputs("usage: gw_take_in DOCUMENT OUT.cpp [--any-file NAME]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--any-file")) return usage();
  std::filesystem::path document = args[0];
  std::filesystem::path output = args[1];
  std::optional<std::string> anyFile;
  if (args.size() == 4) anyFile = args[3];

  try {
    gw::manual::TInsertFile insertFile;
    insertFile.TakeIn(document, output.parent_path());
    if (!insertFile.holdsBlock()) {
      std::fprintf(stderr, "gw_take_in: no document at %s\n", document.c_str());
      return 1;
    }
    if (anyFile) insertFile.setAnyFile(*anyFile);
    std::string source = gw::take_in::embedSource(
        document.filename().string(), insertFile.AnyFile(), *insertFile.writeAnyFileData());
    gw::files::replaceFile(
        output, std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size()));
    std::printf("gw_take_in: %s -> %d-byte block\n", document.filename().c_str(),
                insertFile.heldLength());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gw_take_in: %s\n", e.what());
    return 1;
  }
  return 0;
}
