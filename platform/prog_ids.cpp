/*
 * Maps any ProgID to the own ProgID of one of the three applications in kApplications. A versioned
 * or differently cased form of the own name leads to that application, and so does a whole,
 * case-insensitive match of a compatible name listed beside it.
 */
#include "platform/prog_ids.h"

#include <algorithm>
#include <span>

#include "platform/ascii_case.h"

namespace gw {

namespace {

struct Application {
  std::string_view progId;
  std::span<const std::string_view> compatibles;
};

constexpr Application kApplications[] = {
    {kCadProgId, kCompatibleCadProgIds},
    {kSpreadsheetProgId, kCompatibleSpreadsheetProgIds},
    {kWordProcessorProgId, kCompatibleWordProcessorProgIds},
};

}  // namespace

// Accepts `base` in any letter case, followed by nothing or by a dot and at least one digit. With
// base "A.B", "a.b.12" passes, while "A.B." and "A.B.x1" fail.
bool isOwnProgIdOf(std::string_view progId, std::string_view base) {
  if (progId.size() < base.size() || !equalIgnoringAsciiCase(progId.substr(0, base.size()), base))
    return false;
  const std::string_view version = progId.substr(base.size());
  if (version.empty()) return true;
  return version.size() > 1 && version.front() == '.' &&
         std::all_of(version.begin() + 1, version.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view applicationProgIdOf(std::string_view progId) {
  // Applications are tried in table order. A compatible name must match whole, with no version
  // suffix.
  for (const Application& application : kApplications) {
    if (isOwnProgIdOf(progId, application.progId)) return application.progId;
    for (std::string_view compatible : application.compatibles)
      if (equalIgnoringAsciiCase(progId, compatible)) return application.progId;
  }
  return {};
}

}  // namespace gw
