#include "programs/common/core/program_arguments.h"

#include <algorithm>
#include <array>

#include "platform/bus/bus_names.h"

namespace gw::programs {

namespace {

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

bool ArgumentScanner::next() {
  if (started_) ++i_;
  started_ = true;
  return i_ < args_.size();
}

std::optional<std::string> ArgumentScanner::option(std::string_view name) {
  const std::string& a = current();
  if (a == name) {
    if (i_ + 1 >= args_.size()) throw ArgumentError(a + " needs a value");
    return args_[++i_];
  }
  if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
    return a.substr(name.size() + 1);
  return std::nullopt;
}

void ArgumentScanner::file(std::optional<std::string>& into, std::string_view what) {
  const std::string& a = current();
  if (a.size() > 1 && a[0] == '-') throw ArgumentError("unknown option " + a);
  if (into) throw ArgumentError("one " + std::string(what) + " at a time: " + *into + " and " + a);
  into = a;
}

std::optional<std::string> progIdOption(ArgumentScanner& scan) {
  std::optional<std::string> id = scan.option("--prog-id");
  if (id && !bus::busNameOf(*id))
    throw ArgumentError("--prog-id takes a ProgID, not '" + *id + "'");
  return id;
}

std::string progIdUsage(std::string_view progId, std::string_view versionedExample) {
  return "  --prog-id ID        answers to ID as well as to " + std::string(progId) +
         " (a versioned ProgID\n                      such as " + std::string(versionedExample) +
         "); may be given again\n";
}

std::string servingUsage(std::string_view progId) {
  return "The open document's application is served to other programs on the session bus as\n" +
         std::string(progId) +
         " (see gridwell-cli call and --live). When another program already serves a\n"
         "ProgID, this one waits and takes over when that one ends.\n";
}

}  // namespace gw::programs
