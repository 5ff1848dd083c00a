// The document paths of a command line, as this system can open them.
#pragma once

#include "tools/cli/command_line.h"

namespace gw::cli {

// Raises UsageError for a document path this build cannot open under its own name. On Windows
// the documents are opened through narrow (UTF-8) paths, which the C++ library there converts
// byte by byte: a name beyond ASCII would open the wrong file, or write one under a garbled
// name, so such a name is refused. Elsewhere every path is taken.
void checkDocumentPaths(const CommandLine& line);

}  // namespace gw::cli
