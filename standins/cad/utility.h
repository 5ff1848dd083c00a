// The Utility object: GetPoint and GetCorner, answered by the session's pick source. Each
// pick's prompt is recorded; a source with nothing to give aborts the pick, which raises as
// when the user presses Escape. Called through gw::invokeAsync, a pick may wait for the
// person at the program's window and answer later.
#pragma once

#include <memory>
#include <string_view>

#include "platform/async_call.h"
#include "platform/automation_object.h"
#include "standins/cad/cad_session.h"

namespace gw::cad {

inline constexpr std::string_view kPickAbortedMessage = "User aborted the pick";

class Utility : public AutoObject<Utility>, public AsyncDispatch {
 public:
  static constexpr std::string_view kClassName = "Utility";
  static std::shared_ptr<Utility> create(std::shared_ptr<CadSession> session);
  static const MemberTable<Utility>& members();

  // GetPoint and GetCorner hand their point to `done` when the pick source has it; every
  // other call completes at once.
  void invokeAsync(InvokeKind kind, std::string_view member, std::span<Arg> args,
                   const Variant* value, CallDone done) override;

 private:
  explicit Utility(std::shared_ptr<CadSession> session);
  Variant pick(PickRequest request);
  std::shared_ptr<CadSession> session_;
};

}  // namespace gw::cad
