/*
 * Serves GetPoint and GetCorner by turning their arguments into a PickRequest, recording its
 * prompt in the session, and asking the session's pick source for a point. The synchronous path
 * goes through the member table and pick. invokeAsync sends Put calls and every other member
 * through the ordinary invoke and reports at once, while picks go to pickAsync and reach done when
 * the source answers. An empty answer raises kPickAbortedMessage on both paths.
 */
#include "standins/cad/utility.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/automation_error.h"
#include "standins/cad/automation_values.h"

namespace gw::cad {

namespace {

// The pick a GetPoint or GetCorner call asks for; nothing for any other member.
std::optional<PickRequest::Kind> pickKindOf(std::string_view member) {
  if (sameMemberName(member, "GetPoint")) return PickRequest::Kind::Point;
  if (sameMemberName(member, "GetCorner")) return PickRequest::Kind::Corner;
  return std::nullopt;
}

// GetCorner must have its base point, which is read with required. GetPoint's base point is looked
// up with find; when it is absent, request.base stays as the request was built. The prompt at
// position 1 is optional for both.
PickRequest requestFrom(PickRequest::Kind kind, const CallArgs& a) {
  PickRequest request;
  request.kind = kind;
  if (kind == PickRequest::Kind::Corner) {
    request.base = pointFrom(a.required(0, "Point"), "Point");
  } else if (const Variant* base = a.find(0, "Point")) {
    request.base = pointFrom(*base, "Point");
  }
  if (const Variant* prompt = a.find(1, "Prompt")) request.prompt = prompt->toString();
  return request;
}

Variant answerOf(const std::optional<Point3>& p) {
  if (!p) throw AutomationError(std::string(kPickAbortedMessage));
  return pointValue(*p);
}

}  // namespace

Utility::Utility(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks), session_(std::move(session)) {}

std::shared_ptr<Utility> Utility::create(std::shared_ptr<CadSession> session) {
  return sharePooled(new Utility(std::move(session)));
}

Variant Utility::pick(PickRequest request) {
  session_->prompts.push_back(request.prompt);
  return answerOf(session_->pickSource->pick(request));
}

void Utility::invokeAsync(InvokeKind kind, std::string_view member, std::span<Arg> args,
                          const Variant* value, CallDone done) {
  std::optional<PickRequest::Kind> pickKind = pickKindOf(member);
  if (kind == InvokeKind::Put || !pickKind) {
    done(outcomeOf([&] { return invoke(kind, member, args, value); }));
    return;
  }
  // The same hooks and argument checks as the synchronous call, then the source's answer.
  // `answered` tells an error of the call from one thrown by `done` itself, which is not
  // answered a second time.
  auto answered = std::make_shared<bool>(false);
  try {
    // The before hook runs only when hooks exist, under the name stored in the member table rather
    // than the caller's spelling.
    if (hooks()) hooks()->before(kClassName, members().find(member)->name, kind);
    PickRequest request = requestFrom(*pickKind, CallArgs(args, member));
    session_->prompts.push_back(request.prompt);
    // This local copy keeps the source alive for the whole pickAsync call, even if the session's
    // pickSource is replaced meanwhile.
    std::shared_ptr<PickSource> source = session_->pickSource;
    source->pickAsync(request, [done, answered](std::optional<Point3> p) {
      *answered = true;
      done(outcomeOf([&] { return answerOf(p); }));
    });
  } catch (...) {
    // If the callback has already run, the exception came from done and is passed on. Otherwise
    // the call failed before any answer, and done receives the error exactly once.
    if (*answered) throw;
    done(CallOutcome{{}, std::current_exception()});
  }
}

const MemberTable<Utility>& Utility::members() {
  static const MemberTable<Utility> table = [] {
    MemberTable<Utility> t;
    t.method("GetPoint", [](Utility& u, const CallArgs& a) {
      return u.pick(requestFrom(PickRequest::Kind::Point, a));
    });
    t.method("GetCorner", [](Utility& u, const CallArgs& a) {
      return u.pick(requestFrom(PickRequest::Kind::Corner, a));
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
