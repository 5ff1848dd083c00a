// The command line of gridwell-cad: the drawing to open, the points that answer picks in
// advance, whether picks may wait for the mouse, and the version the program reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prog_ids.h"
#include "programs/common/core/program_arguments.h"
#include "standins/cad/geometry.h"

namespace gw::programs::cad {

// The ProgID the program answers to; --prog-id adds more.
inline constexpr std::string_view kProgId = kCadProgId;

using programs::ArgumentError;

struct ProgramArguments {
  std::optional<std::string> drawing;     // DRAWING.dxf; a new drawing without it
  std::vector<gw::cad::Point3> picks;     // --pick X,Y, in order
  bool noMouse = false;                   // --no-mouse
  std::optional<std::string> cadVersion;  // --cad-version TEXT
  std::vector<std::string> progIds;       // --prog-id ID: further ProgIDs it answers to
  bool withoutOwnProgId = false;          // --without-own-prog-id: answers to those alone
  bool help = false;                      // --help
};

// The arguments after the program name, Qt's own options (-platform offscreen, -style
// fusion, -reverse, ...) left out.
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

// The text --help prints.
std::string programUsage();

}  // namespace gw::programs::cad
