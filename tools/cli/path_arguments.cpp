/*
 * Refuses, on Windows only, any document path holding a byte with its high bit set, naming the
 * flag in the message; elsewhere it checks nothing.
 */
#include "tools/cli/path_arguments.h"

#include <algorithm>
#include <string>

namespace gw::cli {

void checkDocumentPaths([[maybe_unused]] const CommandLine& line) {
#ifdef _WIN32
  auto check = [](const char* flag, const std::string& path) {
    // Every byte of a UTF-8 encoded non-ASCII character has the high bit set.
    if (std::any_of(path.begin(), path.end(), [](char c) { return (c & 0x80) != 0; }))
      throw UsageError(std::string(flag) + " '" + path +
                       "': this build opens only paths of ASCII characters on Windows");
  };
  check("--sheet", line.sheet);
  check("--drawing", line.drawing);
  check("--text", line.text);
  check("--out", line.out);
  if (line.optionsFile) check("--options", *line.optionsFile);
#endif
}

}  // namespace gw::cli
