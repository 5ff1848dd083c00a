#include "programs/cad/core/program_arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gw::cadview {

namespace {

std::optional<double> finiteNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

cad::Point3 pickOf(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    std::optional<double> x = finiteNumber(std::string_view(text).substr(0, comma));
    std::optional<double> y = finiteNumber(std::string_view(text).substr(comma + 1));
    if (x && y) return {*x, *y, 0.0};
  }
  throw ArgumentError("--pick takes a point X,Y, not '" + text + "'");
}

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ArgumentScanner scan(args);
  while (scan.next()) {
    if (auto pick = scan.option("--pick")) {
      out.picks.push_back(pickOf(*pick));
    } else if (auto version = scan.option("--cad-version")) {
      out.cadVersion = *version;
    } else if (scan.flag("--no-mouse")) {
      out.noMouse = true;
    } else if (auto id = programs::progIdOption(scan)) {
      out.progIds.push_back(*id);
    } else if (scan.flag("--help") || scan.flag("-h")) {
      out.help = true;
    } else {
      scan.file(out.drawing, "drawing");
    }
  }
  return out;
}

std::string programUsage() {
  return R"(gridwell-cad: the stand-in CAD program with a window.

  gridwell-cad [DRAWING.dxf] [--pick X,Y ...] [--no-mouse] [--cad-version TEXT]
               [--prog-id ID ...]

  DRAWING.dxf         the drawing to open (a new drawing without it)
  --pick X,Y          answers the next pick asked through automation, in order; when the
                      given points run out, picks wait for a click in the drawing
  --no-mouse          picks past the given points are aborted at once, as by Escape
  --cad-version TEXT  the version string the program reports (Application.Version)
)" + programs::progIdUsage(kProgId, "AutoCAD.Application.16") +
         R"(  --help              this text

In the drawing: the middle button pans, the wheel zooms about the cursor, a double click of
the middle button or Home zooms to the drawing's extents. While a pick waits, a left click
answers it (a corner shows a rubber band from its base point), X,Y typed into the command
line and Enter answer it too, Escape aborts it; so does the caller leaving the bus.
)" + programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.\n";
}

}  // namespace gw::cadview
