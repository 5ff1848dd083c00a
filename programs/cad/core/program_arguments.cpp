/*
 * Declares gridwell-cad's command line on the shared ProgramCommandLine and reads it into
 * ProgramArguments. declare registers each option with a callback that fills the given
 * ProgramArguments. parseProgramArguments and programUsage both build a fresh command line through
 * declare, so parsing and the help text always describe the same options.
 */
#include "programs/cad/core/program_arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gw::programs::cad {

namespace {

// One leading '+' is dropped because from_chars rejects it. The whole text must parse and the
// value must be finite, so "", "1e999", "nan" and "1x" are all refused.
std::optional<double> finiteNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// Splits at the first comma: "3,4" gives (3,4,0), while "3,4,5" fails because "4,5" is not a whole
// number. Any failure, including a missing comma, throws an ArgumentError that quotes the text.
gw::cad::Point3 pickOf(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    std::optional<double> x = finiteNumber(std::string_view(text).substr(0, comma));
    std::optional<double> y = finiteNumber(std::string_view(text).substr(comma + 1));
    if (x && y) return {*x, *y, 0.0};
  }
  throw ArgumentError("--pick takes a point X,Y, not '" + text + "'");
}

// Declares the options into `line`, read into `out`.
void declare(programs::ProgramCommandLine& line, ProgramArguments& out) {
  line.document(out.drawing, "DRAWING.dxf", "drawing",
                "the drawing to open (a new drawing without it)");
  line.option("--pick", "X,Y",
              "answers the next pick asked through automation, in order;\n"
              "when the given points run out, picks wait for a click in\n"
              "the drawing",
              [&out](const std::string& v) { out.picks.push_back(pickOf(v)); });
  line.flag("--no-mouse", "picks past the given points are aborted at once, as by Escape",
            [&out] { out.noMouse = true; });
  line.option("--cad-version", "TEXT",
              "the version string the program reports (Application.Version)",
              [&out](const std::string& v) { out.cadVersion = v; });
  // The own ProgID and one further fixed ProgID are passed along with whatever --prog-id
  // collected.
  line.progIds(out.progIds, out.withoutOwnProgId, kProgId, "AutoCAD.Application.16");
}

const char* const kAbout = "the stand-in CAD program with a window.";

std::string closing() {
  return "In the drawing: the middle button pans, the wheel zooms about the cursor, a double "
         "click of\n"
         "the middle button or Home zooms to the drawing's extents. While a pick waits, a left "
         "click\n"
         "answers it (a corner shows a rubber band from its base point), X,Y typed into the "
         "command\n"
         "line and Enter answer it too, Escape aborts it; so does the caller leaving the bus.\n" +
         programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.";
}

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-cad", kAbout, closing());
  declare(line, out);
  // By the time parse returns, the option callbacks have already filled out; help keeps parse's
  // own result.
  out.help = line.parse(args);
  return out;
}

// The throwaway ProgramArguments exists only because declare needs a target to bind its callbacks
// to; only the help text is used.
std::string programUsage() {
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-cad", kAbout, closing());
  declare(line, out);
  return line.help();
}

}  // namespace gw::programs::cad
