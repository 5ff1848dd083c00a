/*
 * Connects the conversions to a running LibreOffice. findInOffice maps a ProgID to the spreadsheet
 * or word-processor kind, picks a document of that kind from the office's desktop, creates that
 * kind's object-model globals bound to it, and wraps the globals' Application as an object
 * reference. useOfficeBridge installs the member adapter and registers findInOffice as a
 * running-object source. The remaining functions open documents, find them and select text through
 * the same session. Each entry point first asks OfficeSession::current() and returns nullptr or
 * false, or throws, when no office listens; every office call runs inside translateOfficeErrors,
 * which turns office exceptions into AutomationError.
 */
#include "platform/uno/office_bridge.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <osl/file.hxx>

#include "platform/automation_error.h"
#include "platform/prog_ids.h"
#include "platform/running_object_sources.h"
#include "platform/uno/office_session.h"
#include "platform/uno/uno_object.h"

namespace gw::uno {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;

namespace {

// One supported application: the ProgID it answers to, the service its documents support, and the
// service that builds its object model.
struct Application {
  const char* progId;
  const char* documentService;  // what the document worked on supports
  const char* globals;          // the object model's entry, bound to that document
};

constexpr Application kSpreadsheet{kSpreadsheetProgId, "com.sun.star.sheet.SpreadsheetDocument",
                                   "ooo.vba.excel.Globals"};
constexpr Application kWordProcessor{kWordProcessorProgId, "com.sun.star.text.TextDocument",
                                     "ooo.vba.word.Globals"};

// Excel.Application, excel.application.16 …: the ProgID without its version number.
const Application* applicationOf(std::string_view progId) {
  // The prefix is compared through sameMemberName, and the rest may only be empty or "." plus
  // digits: "excel.application.16" leaves ".16", whose "16" is all digits, so it matches;
  // "Excel.Application." and "Excel.ApplicationX" match neither entry.
  for (const Application* app : {&kSpreadsheet, &kWordProcessor}) {
    const std::string_view name = app->progId;
    if (progId.size() < name.size() || !sameMemberName(progId.substr(0, name.size()), name))
      continue;
    std::string_view rest = progId.substr(name.size());
    if (rest.empty()) return app;
    if (rest.front() != '.' || rest.size() == 1) continue;
    if (rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos) return app;
  }
  return nullptr;
}

bool supports(const Reference<css::uno::XInterface>& document, const char* service) {
  // A document without XServiceInfo counts as supporting nothing.
  Reference<css::lang::XServiceInfo> info(document, UNO_QUERY);
  return info.is() && info->supportsService(rtl::OUString::createFromAscii(service));
}

// The document of `app`'s kind the user worked on last: the active document when it is of that
// kind, else the most recently opened one of that kind.
Reference<css::uno::XInterface> documentFor(OfficeSession& session, const Application& app) {
  Reference<css::uno::XInterface> chosen;
  translateOfficeErrors(&session, app.progId, [&] {
    // The active component wins when it is of the right kind; otherwise the loop keeps overwriting
    // `chosen`, so the last matching document the enumeration yields is returned, and an empty
    // reference means none.
    Reference<css::uno::XInterface> current(session.desktop()->getCurrentComponent(), UNO_QUERY);
    if (current.is() && supports(current, app.documentService)) {
      chosen = current;
      return;
    }
    Reference<css::container::XEnumeration> documents =
        session.desktop()->getComponents()->createEnumeration();
    while (documents->hasMoreElements()) {
      Reference<css::uno::XInterface> document(documents->nextElement(), UNO_QUERY);
      if (document.is() && supports(document, app.documentService)) chosen = document;
    }
  });
  return chosen;
}

// Lets getActiveObject reach findInOffice through the running-object lookup.
class OfficeBridgeSource : public RunningObjectSource {
 public:
  ObjectRef find(std::string_view progId) override { return findInOffice(progId); }
};

}  // namespace

std::string officePipeName() {
  const char* name = std::getenv("GRIDWELL_OFFICE_PIPE");
  // An unset or empty variable both fall back to the default name.
  return name && *name ? std::string(name) : std::string("gridwell-office");
}

std::string officeAcceptArgument() {
  return "--accept=pipe,name=" + officePipeName() + ";urp;";
}

bool officeListening() {
  try {
    // current() raises AutomationError when a socket exists but the connection fails; that counts
    // as not listening here.
    return OfficeSession::current() != nullptr;
  } catch (const AutomationError&) {
    return false;
  }
}

ObjectRef findInOffice(std::string_view progId) {
  // Each early nullptr means the same to the caller: unknown ProgID, no office, or no document of
  // that kind.
  const Application* app = applicationOf(progId);
  if (!app) return nullptr;
  std::shared_ptr<OfficeSession> session = OfficeSession::current();
  if (!session) return nullptr;
  Reference<css::uno::XInterface> document = documentFor(*session, *app);
  if (!document.is()) return nullptr;
  Any application;
  Any entry;
  translateOfficeErrors(session.get(), app->progId, [&] {
    // The document is the globals' only construction argument, which binds the object model to it;
    // the Application property is then read through the late-bound invocation adapter.
    Sequence<Any> arguments(1);
    arguments.getArray()[0] <<= document;
    Reference<css::uno::XInterface> globals =
        session->services()->createInstanceWithArgumentsAndContext(
            rtl::OUString::createFromAscii(app->globals), arguments, session->context());
    // A null result means this office cannot build that object model, which is an error rather
    // than "not found".
    if (!globals.is())
      throw AutomationError(std::string("LibreOffice has no ") + app->globals + " object model");
    entry <<= globals;
    Sequence<sal_Int16> outIndices;
    Sequence<Any> outValues;
    application = session->invocationOf(Any(globals))
                      ->invoke("Application", Sequence<Any>(), outIndices, outValues);
  });
  std::shared_ptr<UnoObject> object = UnoObject::wrap(session, application);
  object->bind({entry, Any(document)});
  return object;
}

void leaveIfOfficeReached(int status) {
  // A process that never connected returns here and ends the usual way.
  if (!OfficeSession::everConnected()) return;
  // _Exit skips stdio's own flushing and atexit handlers, so buffered output must be written out
  // first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

void useOfficeBridge(MemberAdapter adapter) {
  // The adapter is replaced on every call, while the source is registered only on the first.
  UnoObject::adaptMembers(adapter);
  static std::once_flag once;
  std::call_once(once, [] {
    addRunningObjectSource(SourceRank::OfficeBridge, std::make_shared<OfficeBridgeSource>());
  });
}

OfficeDocumentKind openInOffice(const std::string& path) {
  std::shared_ptr<OfficeSession> session = OfficeSession::current();
  if (!session) throw AutomationError("LibreOffice does not listen on " + officeAcceptArgument());
  std::error_code error;
  // The error_code overloads keep filesystem failures from throwing; both a path that cannot be
  // made absolute and one that is not a regular file report "No such file".
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error || !std::filesystem::is_regular_file(full, error))
    throw AutomationError("No such file: " + path);
  OfficeDocumentKind kind = OfficeDocumentKind::Other;
  translateOfficeErrors(session.get(), "Opening " + path, [&] {
    rtl::OUString url;
    const rtl::OUString system = ouStringOf(full.string());
    // loadComponentFromURL takes a file URL, not a system path.
    if (osl::FileBase::getFileURLFromSystemPath(system, url) != osl::FileBase::E_None)
      throw AutomationError("Cannot name " + path + " for LibreOffice");
    Reference<css::frame::XComponentLoader> loader(session->desktop(), css::uno::UNO_QUERY_THROW);
    Reference<css::lang::XComponent> document =
        loader->loadComponentFromURL(url, "_default", 0, {});
    if (!document.is()) throw AutomationError("LibreOffice could not open " + path);
    // The office makes a loaded document current only once its window gets the focus, which
    // comes later and from the window system: what is selected next must find this document.
    Reference<css::frame::XModel> model(document, UNO_QUERY);
    if (model.is() && model->getCurrentController().is())
      model->getCurrentController()->getFrame()->activate();
    // A document that supports neither service is reported as Other.
    if (supports(document, kSpreadsheet.documentService))
      kind = OfficeDocumentKind::Spreadsheet;
    else if (supports(document, kWordProcessor.documentService))
      kind = OfficeDocumentKind::Text;
  });
  return kind;
}

bool isOpenInOffice(const std::string& path) {
  std::shared_ptr<OfficeSession> session = OfficeSession::current();
  if (!session) return false;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  // An unresolvable path cannot match any document, so it reports not open without asking the
  // office.
  if (error) return false;
  bool open = false;
  translateOfficeErrors(session.get(), "Looking for " + path + " in LibreOffice", [&] {
    rtl::OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(ouStringOf(full.string()), url) !=
        osl::FileBase::E_None)
      return;
    Reference<css::container::XEnumeration> documents =
        session->desktop()->getComponents()->createEnumeration();
    while (!open && documents->hasMoreElements()) {
      Reference<css::frame::XModel> model(documents->nextElement(), UNO_QUERY);
      // Matches only when the model's URL equals the converted URL exactly; the loop stops at the
      // first match.
      open = model.is() && model->getURL() == url;
    }
  });
  return open;
}

void selectInActiveText(std::int64_t start, std::int64_t end) {
  std::shared_ptr<OfficeSession> session = OfficeSession::current();
  if (!session) throw AutomationError("LibreOffice does not listen on " + officeAcceptArgument());
  translateOfficeErrors(session.get(), "Selecting in the text", [&] {
    css::uno::Reference<css::text::XTextDocument> document(
        session->desktop()->getCurrentComponent(), UNO_QUERY);
    css::uno::Reference<css::frame::XModel> model(document, UNO_QUERY);
    if (!document.is() || !model.is()) throw AutomationError("LibreOffice shows no text document");
    css::uno::Reference<css::text::XTextCursor> cursor = document->getText()->createTextCursor();
    // Starts from the beginning of the text and moves without extending to `start`, then extends
    // by end - start; when end <= start the second move does nothing and the selection is empty.
    cursor->gotoStart(false);
    // The cursor moves at most 32767 characters at a time; it stops at the end of the text.
    const auto move = [&](std::int64_t count, bool extend) {
      while (count > 0) {
        // 0x7FFF is the largest sal_Int16: moving 40000 takes steps of 32767 and 7233.
        const auto step = static_cast<sal_Int16>(std::min<std::int64_t>(count, 0x7FFF));
        // goRight returns false once the cursor can go no further, so a count past the end of the
        // text stops there.
        if (!cursor->goRight(step, extend)) break;
        count -= step;
      }
    };
    move(start, false);
    move(end - start, true);
    css::uno::Reference<css::view::XSelectionSupplier> view(model->getCurrentController(),
                                                            css::uno::UNO_QUERY_THROW);
    // The controller shows the cursor's range as the window's selection.
    view->select(Any(cursor));
  });
}

}  // namespace gw::uno
