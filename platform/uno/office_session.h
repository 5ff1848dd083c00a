// One connection to a running LibreOffice over its UNO bridge: the office's component context,
// its desktop, the factory of late-binding adapters, and what this process knows about the
// office's types. Shared by every object reached through it; a connection whose office has gone
// is dropped and the next lookup connects afresh.
#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/uno/member_kinds.h"

namespace gw::uno {

namespace css = com::sun::star;

class OfficeSession {
 public:
  // The live session, connecting when there is none; nullptr when nothing listens on the pipe.
  static std::shared_ptr<OfficeSession> current();
  // Whether this process has connected to an office.
  static bool everConnected();
  // Forgets the session (its office has gone); objects still holding it fail with a clear error.
  static void drop(const OfficeSession* session);

  const css::uno::Reference<css::uno::XComponentContext>& context() const { return context_; }
  const css::uno::Reference<css::lang::XMultiComponentFactory>& services() const {
    return services_;
  }
  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }
  MemberKinds& kinds() { return kinds_; }

  // A late-binding adapter for `object`: members by name, without regard to case.
  css::uno::Reference<css::script::XInvocation> invocationOf(const css::uno::Any& object);

  // How many calls that may change a document this process has made through the session (every
  // put and every call of a method): what was read of a document stays true while it is the same.
  std::uint64_t changesMade() const { return changesMade_; }
  void noteChange() { ++changesMade_; }

  bool gone() const { return gone_; }
  void markGone() { gone_ = true; }

 private:
  OfficeSession() = default;

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::lang::XMultiComponentFactory> services_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  css::uno::Reference<css::lang::XSingleServiceFactory> invocations_;
  MemberKinds kinds_;
  std::uint64_t changesMade_ = 0;
  bool gone_ = false;
};

// Runs `call` and turns what the bridge or the office raises into an AutomationError whose text
// names `what`; an office that has gone marks `session` gone and says so.
void translateOfficeErrors(OfficeSession* session, const std::string& what,
                           const std::function<void()>& call);

// UTF-8 and UTF-16 of the office's strings.
std::string utf8Of(const rtl::OUString& text);
rtl::OUString ouStringOf(std::string_view utf8);

}  // namespace gw::uno
