// The command line of gridwell-cad: the drawing to open, the points that answer picks in
// advance, whether picks may wait for the mouse, and the version the program reports.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "standins/cad/geometry.h"

namespace gw::cadview {

// A command line that cannot be run; the message says why.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProgramArguments {
  std::optional<std::string> drawing;     // DRAWING.dxf; a new drawing without it
  std::vector<cad::Point3> picks;         // --pick X,Y, in order
  bool noMouse = false;                   // --no-mouse
  std::optional<std::string> cadVersion;  // --cad-version TEXT
  bool help = false;                      // --help
};

// The arguments after the program name, Qt's own options (-platform offscreen, -style
// fusion, -reverse, ...) left out.
ProgramArguments parseProgramArguments(const std::vector<std::string>& args);

// The arguments without Qt's own options, so that the command line can be checked (and --help
// answered) before the window system is reached.
std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string programUsage();

}  // namespace gw::cadview
