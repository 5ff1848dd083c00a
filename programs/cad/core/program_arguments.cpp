#include "programs/cad/core/program_arguments.h"

#include <algorithm>
#include <array>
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

// Options every Qt program takes, with a value and without.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue = {"-platform",
                                                                  "-platformpluginpath",
                                                                  "-platformtheme",
                                                                  "-plugin",
                                                                  "-qwindowgeometry",
                                                                  "-qwindowicon",
                                                                  "-qwindowtitle",
                                                                  "-display",
                                                                  "-geometry",
                                                                  "-style",
                                                                  "-stylesheet",
                                                                  "-session",
                                                                  "-name",
                                                                  "-title"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

bool isOneOf(std::string_view arg, auto const& names) {
  return std::find(names.begin(), names.end(), arg) != names.end();
}

}  // namespace

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (isOneOf(a, kQtOptionsWithValue)) {
      ++i;  // and its value
      continue;
    }
    const std::size_t equals = a.find('=');
    if (isOneOf(a, kQtFlags) || a.rfind("-qmljsdebugger", 0) == 0 ||
        (equals != std::string::npos && a.rfind("--", 0) != 0 &&
         isOneOf(std::string_view(a).substr(0, equals), kQtOptionsWithValue)))
      continue;
    out.push_back(a);
  }
  return out;
}

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw ArgumentError(a + " needs a value");
      return args[++i];
    };
    if (a == "--pick") {
      out.picks.push_back(pickOf(value()));
    } else if (a.rfind("--pick=", 0) == 0) {
      out.picks.push_back(pickOf(a.substr(7)));
    } else if (a == "--no-mouse") {
      out.noMouse = true;
    } else if (a == "--cad-version") {
      out.cadVersion = value();
    } else if (a.rfind("--cad-version=", 0) == 0) {
      out.cadVersion = a.substr(14);
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a.size() > 1 && a[0] == '-') {
      throw ArgumentError("unknown option " + a);
    } else if (out.drawing) {
      throw ArgumentError("one drawing at a time: " + *out.drawing + " and " + a);
    } else {
      out.drawing = a;
    }
  }
  return out;
}

std::string programUsage() {
  return R"(gridwell-cad: the stand-in CAD program with a window.

  gridwell-cad [DRAWING.dxf] [--pick X,Y ...] [--no-mouse] [--cad-version TEXT]

  DRAWING.dxf         the drawing to open (a new drawing without it)
  --pick X,Y          answers the next pick asked through automation, in order; when the
                      given points run out, picks wait for a click in the drawing
  --no-mouse          picks past the given points are aborted at once, as by Escape
  --cad-version TEXT  the version string the program reports (Application.Version)
  --help              this text

In the drawing: the middle button pans, the wheel zooms about the cursor, a double click of
the middle button or Home zooms to the drawing's extents. While a pick waits, a left click
answers it (a corner shows a rubber band from its base point), X,Y typed into the command
line and Enter answer it too, Escape aborts it.
Qt's own options (-platform offscreen, ...) are taken as well.
)";
}

}  // namespace gw::cadview
