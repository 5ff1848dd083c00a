#include "standins/cad/utility.h"

#include <string>

#include "platform/automation_error.h"
#include "standins/cad/automation_values.h"

namespace gw::cad {

namespace {

void readPrompt(const CallArgs& a, PickRequest& request) {
  if (const Variant* prompt = a.find(1, "Prompt")) request.prompt = prompt->toString();
}

}  // namespace

Utility::Utility(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks), session_(std::move(session)) {}

std::shared_ptr<Utility> Utility::create(std::shared_ptr<CadSession> session) {
  return std::shared_ptr<Utility>(new Utility(std::move(session)));
}

Variant Utility::pick(PickRequest request) {
  session_->prompts.push_back(request.prompt);
  std::optional<Point3> p = session_->pickSource->pick(request);
  if (!p) throw AutomationError(std::string(kPickAbortedMessage));
  return pointValue(*p);
}

const MemberTable<Utility>& Utility::members() {
  static const MemberTable<Utility> table = [] {
    MemberTable<Utility> t;
    t.method("GetPoint", [](Utility& u, const CallArgs& a) {
      PickRequest request;
      if (const Variant* base = a.find(0, "Point")) request.base = pointFrom(*base, "Point");
      readPrompt(a, request);
      return u.pick(std::move(request));
    });
    t.method("GetCorner", [](Utility& u, const CallArgs& a) {
      PickRequest request;
      request.kind = PickRequest::Kind::Corner;
      request.base = pointFrom(a.required(0, "Point"), "Point");
      readPrompt(a, request);
      return u.pick(std::move(request));
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
