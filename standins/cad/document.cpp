#include "standins/cad/document.h"

#include <exception>
#include <string>

#include "platform/automation_error.h"

namespace gw::cad {

namespace {

// The storage of the drawing's file; raises when the drawing has none.
std::shared_ptr<DocumentStorage> storageOf(const CadSession& session) {
  std::shared_ptr<DocumentStorage> storage = session.storage.lock();
  if (!storage) throw AutomationError("The drawing has no file to be saved to");
  return storage;
}

// Runs a save and gives its failure the text of an automation error.
template <class Save>
void saving(Save save) {
  try {
    save();
  } catch (const AutomationError&) {
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(e.what());
  }
}

}  // namespace

Document::Document(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks),
      session_(std::move(session)),
      modelSpace_(ModelSpace::create(session_)),
      utility_(Utility::create(session_)),
      selectionSets_(SelectionSets::create(session_)) {}

std::shared_ptr<Document> Document::create(std::shared_ptr<CadSession> session) {
  return std::shared_ptr<Document>(new Document(std::move(session)));
}

const MemberTable<Document>& Document::members() {
  static const MemberTable<Document> table = [] {
    MemberTable<Document> t;
    t.prop("ModelSpace",
           [](Document& d, const CallArgs&) { return Variant(ObjectRef(d.modelSpace_)); });
    t.prop("Utility", [](Document& d, const CallArgs&) { return Variant(ObjectRef(d.utility_)); });
    t.prop("SelectionSets",
           [](Document& d, const CallArgs&) { return Variant(ObjectRef(d.selectionSets_)); });
    t.prop("Name", [](Document& d, const CallArgs&) { return Variant(d.session_->documentName); });
    t.method("Save", [](Document& d, const CallArgs&) {
      std::shared_ptr<DocumentStorage> storage = storageOf(*d.session_);
      saving([&] { storage->save(); });
      return Variant();
    });
    // The drawing is written as DXF of its own version whatever file type is asked for.
    t.method("SaveAs", [](Document& d, const CallArgs& a) {
      std::u16string path = a.required(0, "FullFileName").toString();
      if (path.empty()) throw AutomationError("SaveAs needs a file name");
      std::shared_ptr<DocumentStorage> storage = storageOf(*d.session_);
      saving([&] { storage->saveAs(path); });
      return Variant();
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
