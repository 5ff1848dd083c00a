#include "platform/application_call_counts.h"

#include <algorithm>
#include <utility>

#include "platform/prog_ids.h"

namespace gw {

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
  // A version of an application or a compatible program in its place counts as the application.
  const std::string_view known = applicationProgIdOf(progId);
  auto application = std::find_if(
      applications_.begin(), applications_.end(), [progId, known](const Application& a) {
        return known.empty() ? isOwnProgIdOf(progId, a.progId) : a.progId == known;
      });
  if (application == applications_.end())
    application = applications_.insert(applications_.end(), Application{std::string(progId), {}});
  // The last name it was reached by is the one a run attached by: an attach stops at the first
  // name that answers.
  application->reachedAs = progId;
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
