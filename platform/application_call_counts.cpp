#include "platform/application_call_counts.h"

#include <algorithm>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/prog_ids.h"

namespace gw {

namespace {

// Whether `progId` names the application of `base`: the base itself or a version of it
// ("AutoCAD.Application.16"), in any letter case.
bool namesApplication(std::string_view progId, std::string_view base) {
  if (progId.size() < base.size() || !equalIgnoringAsciiCase(progId.substr(0, base.size()), base))
    return false;
  const std::string_view version = progId.substr(base.size());
  if (version.empty()) return true;
  return version.size() > 1 && version.front() == '.' &&
         std::all_of(version.begin() + 1, version.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

ApplicationCallCounts::ApplicationCallCounts() {
  for (const char* progId : {kSpreadsheetProgId, kCadProgId, kWordProcessorProgId})
    applications_.push_back(Application{progId, {}});
  before_ = wrapReachedObjects([this](std::string_view progId, ObjectRef found) {
    return reached(progId, std::move(found));
  });
}

ApplicationCallCounts::~ApplicationCallCounts() {
  wrapReachedObjects(std::move(before_));
}

ObjectRef ApplicationCallCounts::reached(std::string_view progId, ObjectRef found) {
  auto application =
      std::find_if(applications_.begin(), applications_.end(),
                   [progId](const Application& a) { return namesApplication(progId, a.progId); });
  if (application == applications_.end())
    application = applications_.insert(applications_.end(), Application{std::string(progId), {}});
  if (application->reachedAs.empty()) application->reachedAs = progId;
  return countCallsInto(std::move(found), application->tally);
}

std::vector<ApplicationCalls> ApplicationCallCounts::counts() const {
  std::vector<ApplicationCalls> out;
  for (const Application& a : applications_) {
    if (a.tally->calls() == 0) continue;
    out.push_back(ApplicationCalls{a.reachedAs, a.tally->calls(), a.tally->timeInCalls()});
  }
  return out;
}

}  // namespace gw
