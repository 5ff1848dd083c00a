/*
 * Builds the Application automation object over one CadSession, which its Document shares, so the
 * document, its entities and the application's C++ accessors all read the same drawing, version
 * and counters. The member table maps automation names to lambdas over that session.
 */
#include "standins/cad/application.h"

#include "platform/text.h"

namespace gw::cad {

// The base gets `hooks` before `session_` moves them, because bases are initialised before
// members. `document_` is declared after `session_`, so it is built from the finished session.
Application::Application(std::shared_ptr<CallHooks> hooks)
    : AutoObject(hooks),
      session_(std::make_shared<CadSession>(std::move(hooks))),
      document_(Document::create(session_)) {
  session_->version = utf8ToUtf16(kDefaultVersion);
}

std::shared_ptr<Application> Application::create(std::shared_ptr<CallHooks> hooks) {
  return sharePooled(new Application(std::move(hooks)));
}

void Application::setVersion(std::string_view utf8) {
  session_->version = utf8ToUtf16(utf8);
}

void Application::usePickSource(std::shared_ptr<PickSource> source) {
  // A null source falls back to the session's scripted queue, so this call never leaves pickSource
  // null.
  session_->pickSource = source ? std::move(source) : session_->scriptedPicks;
}

const MemberTable<Application>& Application::members() {
  static const MemberTable<Application> table = [] {
    MemberTable<Application> t;
    t.prop("ActiveDocument",
           [](Application& a, const CallArgs&) { return Variant(ObjectRef(a.document_)); });
    t.prop(
        "Version", [](Application& a, const CallArgs&) { return Variant(a.session_->version); },
        [](Application& a, const CallArgs&, const Variant& v) {
          a.session_->version = v.toString();
        });
    // Each Update counts one redraw and, only when the drawing has an observer, asks it to redraw.
    t.method("Update", [](Application& a, const CallArgs&) {
      ++a.session_->redraws;
      if (DrawingObserver* observer = a.session_->drawing.observer()) observer->redrawRequested();
      return Variant();
    });
    t.prop(
        "Visible", [](Application& a, const CallArgs&) { return Variant(a.visible_); },
        [](Application& a, const CallArgs&, const Variant& v) { a.visible_ = v.toBool(); });
    t.prop("Name",
           [](Application&, const CallArgs&) { return Variant(std::string(kApplicationName)); });
    return t;
  }();
  return table;
}

RunningObjectTable::Cookie registerRunning(const std::shared_ptr<Application>& app,
                                           std::string_view progId) {
  // The table holds the application under `progId`; the returned cookie is what revokes it.
  return runningObjects().registerObject(progId, app);
}

}  // namespace gw::cad
