#include "tools/cli/call_command.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/automation.h"
#include "platform/call_wait.h"
#include "platform/dispatch.h"
#include "tools/cli/interrupt.h"
#include "tools/cli/reach_programs.h"

namespace gw::cli {

namespace {

// The CAD program's members that wait for the person at its window (points, corners, distances,
// angles, entities, typed input, selections made on screen): called from the command line, they
// wait as long as the person takes, where every other call has the time limit of a call.
bool waitsForPerson(std::string_view member) {
  static constexpr std::string_view kInteractive[] = {
      "GetPoint",     "GetCorner", "GetDistance", "GetAngle",   "GetOrientation", "GetEntity",
      "GetSubEntity", "GetString", "GetKeyword",  "GetInteger", "GetReal",        "SelectOnScreen"};
  for (std::string_view name : kInteractive)
    if (sameMemberName(member, name)) return true;
  return false;
}

}  // namespace

Variant callArgument(const std::string& text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);  // from_chars takes "-" but not "+", and "+-1" is no number
    if (!digits.empty() && digits.front() == '-') return Variant(text);
  }
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  std::int32_t whole = 0;
  if (auto [end, ec] = std::from_chars(first, last, whole);
      !digits.empty() && ec == std::errc() && end == last)
    return Variant(whole);
  double number = 0;
  if (auto [end, ec] = std::from_chars(first, last, number);
      !digits.empty() && ec == std::errc() && end == last && std::isfinite(number))
    return Variant(number);
  return Variant(text);
}

std::string shownAnswer(const Variant& answer) {
  switch (answer.type()) {
    case VarType::Empty:
    case VarType::Omitted:
      return "";
    case VarType::Object:
      return answer.isObject() ? std::string(answer.toObject()->className()) : "Nothing";
    case VarType::Array: {
      const SafeArray& array = answer.array();
      std::string out;
      for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i) {
        const Variant element = array.at(i);
        if (i > array.lowerBound()) out += ", ";
        if (element.isArray())
          out.append("(").append(shownAnswer(element)).append(")");
        else
          out += shownAnswer(element);
      }
      return out;
    }
    default:
      return answer.toUtf8();
  }
}

int runCall(const CommandLine& line, const Streams& streams) {
  reachRunningPrograms();
  // Ctrl-C abandons a call that waits (a pick).
  ScopedWhileWaiting whileWaiting([] {
    if (interruptRequested()) throw AutomationError(kInterruptedReason);
  });
  try {
    Variant object = getActiveObject(line.callProgId);
    for (std::size_t i = 0; i + 1 < line.callMembers.size(); ++i)
      object = object.get(line.callMembers[i]);
    std::vector<Arg> args;
    for (const std::string& text : line.callArguments) args.emplace_back(callArgument(text));
    const std::string& member = line.callMembers.back();
    const Variant answer = waitsForPerson(member)
                               ? object.callWaitingForPerson(member, std::move(args))
                               : object.call(member, std::move(args));
    const std::string shown = shownAnswer(answer);
    if (!shown.empty()) std::fprintf(streams.out, "%s\n", shown.c_str());
    return kConverted;
  } catch (const AutomationError& e) {
    std::fprintf(streams.err, "gridwell-cli: %s\n", e.what());
    return kFailed;
  }
}

}  // namespace gw::cli
