#include "platform/uno/office_session.h"

#include <sys/stat.h>
#include <unistd.h>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/reflection/InvocationTargetException.hpp>
#include <com/sun/star/reflection/theCoreReflection.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <mutex>

#include "platform/automation_error.h"
#include "platform/uno/office_bridge.h"

namespace gw::uno {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

std::string utf8Of(const rtl::OUString& text) {
  const rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(bytes.getStr(), static_cast<std::size_t>(bytes.getLength()));
}

rtl::OUString ouStringOf(std::string_view utf8) {
  return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

namespace {

// The sessions of this process. Kept for the whole run and never destroyed: releasing the
// office's objects while the process ends tears the bridge down under its own threads.
struct Sessions {
  std::mutex mutex;
  Reference<css::uno::XComponentContext> local;
  std::shared_ptr<OfficeSession> live;
  bool everConnected = false;
};

Sessions& sessions() {
  static Sessions* s = new Sessions;
  return *s;
}

// This process's own UNO context: type descriptions of the office's interfaces, the resolver.
Reference<css::uno::XComponentContext> localContext(Sessions& s) {
  if (!s.local.is()) {
    // Without the office's type descriptions the first object of its object models would bring
    // the process down; they are found through its fundamental settings.
    ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" GW_OFFICE_PROGRAM_DIR "/fundamentalrc", 0);
    try {
      s.local = cppu::defaultBootstrap_InitialComponentContext();
    } catch (const css::uno::Exception& e) {
      throw AutomationError("Cannot start the connection to LibreOffice: " + utf8Of(e.Message));
    }
  }
  return s.local;
}

}  // namespace

// LibreOffice's pipes are sockets named after the user and the pipe; no socket, no office.
bool officePipeOpen(const std::string& name) {
  const std::string path = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_" + name;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::shared_ptr<OfficeSession> OfficeSession::current() {
  Sessions& s = sessions();
  std::lock_guard lock(s.mutex);
  if (s.live && !s.live->gone()) return s.live;
  s.live.reset();
  if (!officePipeOpen(officePipeName())) return nullptr;
  Reference<css::uno::XComponentContext> local = localContext(s);
  std::shared_ptr<OfficeSession> session(new OfficeSession);
  try {
    Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
    const rtl::OUString url =
        ouStringOf("uno:pipe,name=" + officePipeName() + ";urp;StarOffice.ComponentContext");
    session->context_.set(resolver->resolve(url), UNO_QUERY_THROW);
  } catch (const css::connection::NoConnectException&) {
    return nullptr;  // a socket left behind by an office that has ended
  } catch (const css::uno::Exception& e) {
    throw AutomationError("Cannot connect to LibreOffice: " + utf8Of(e.Message));
  }
  translateOfficeErrors(nullptr, "LibreOffice", [&] {
    session->services_ = session->context_->getServiceManager();
    session->desktop_ = css::frame::Desktop::create(session->context_);
    session->invocations_.set(session->services_->createInstanceWithContext(
                                  "com.sun.star.script.Invocation", session->context_),
                              UNO_QUERY_THROW);
    session->kinds_.setReflection(css::reflection::theCoreReflection::get(local));
  });
  s.live = session;
  s.everConnected = true;
  return session;
}

bool OfficeSession::everConnected() {
  Sessions& s = sessions();
  std::lock_guard lock(s.mutex);
  return s.everConnected;
}

void OfficeSession::drop(const OfficeSession* session) {
  Sessions& s = sessions();
  std::lock_guard lock(s.mutex);
  if (s.live.get() == session) s.live.reset();
}

Reference<css::script::XInvocation> OfficeSession::invocationOf(const Any& object) {
  Reference<css::script::XInvocation> invocation;
  translateOfficeErrors(this, "LibreOffice", [&] {
    // "FromOLE": the adapter of late-bound callers, which also serves objects that answer
    // names of their own and matches names without regard to case.
    Sequence<Any> arguments(2);
    arguments.getArray()[0] = object;
    arguments.getArray()[1] <<= rtl::OUString("FromOLE");
    // The adapter factory takes its object only through this (deprecated) call: the service
    // manager's own way with arguments hands back the factory itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    invocation.set(invocations_->createInstanceWithArguments(arguments), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
  });
  return invocation;
}

void translateOfficeErrors(OfficeSession* session, const std::string& what,
                           const std::function<void()>& call) {
  const auto gone = [&](const rtl::OUString& message) {
    if (session) {
      session->markGone();
      OfficeSession::drop(session);
    }
    throw AutomationError("LibreOffice has gone: " + what + " could not be reached (" +
                          utf8Of(message) + ")");
  };
  try {
    call();
  } catch (const css::lang::DisposedException& e) {
    gone(e.Message);
  } catch (const css::reflection::InvocationTargetException& e) {
    css::uno::Exception target;
    std::string message = utf8Of(e.Message);
    if ((e.TargetException >>= target) && !target.Message.isEmpty())
      message = utf8Of(target.Message);
    throw AutomationError(what + ": " + message);
  } catch (const css::uno::RuntimeException& e) {
    // The bridge reports a connection that broke during a call as a plain runtime error.
    if (e.Message.indexOf("disposed") >= 0 || e.Message.indexOf("Broken pipe") >= 0)
      gone(e.Message);
    throw AutomationError(what + ": " + utf8Of(e.Message));
  } catch (const css::uno::Exception& e) {
    throw AutomationError(what + ": " + utf8Of(e.Message));
  }
}

}  // namespace gw::uno
