/*
 * Builds the Document automation object over a CadSession and makes its ModelSpace, Utility and
 * SelectionSets from that same session. Save and SaveAs go through saveThrough with the session's
 * weak storage, passing kNoFile as the message for when no storage is there.
 */
#include "standins/cad/document.h"

#include <string>
#include <string_view>

#include "platform/automation_error.h"

namespace gw::cad {

namespace {

constexpr std::string_view kNoFile = "The drawing has no file to be saved to";

}  // namespace

// The base reads `session->hooks` before `session` is moved. The children are declared after
// `session_`, so they are built from `session_` and not from the moved-from parameter.
Document::Document(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks),
      session_(std::move(session)),
      modelSpace_(ModelSpace::create(session_)),
      utility_(Utility::create(session_)),
      selectionSets_(SelectionSets::create(session_)) {}

std::shared_ptr<Document> Document::create(std::shared_ptr<CadSession> session) {
  return sharePooled(new Document(std::move(session)));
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
      saveThrough(d.session_->storage, kNoFile, [](DocumentStorage& s) { s.save(); });
      return Variant();
    });
    // The drawing is written as DXF of its own version whatever file type is asked for.
    t.method("SaveAs", [](Document& d, const CallArgs& a) {
      // Argument 0 is required, and an empty path raises before the storage is looked at.
      std::u16string path = a.required(0, "FullFileName").toString();
      if (path.empty()) throw AutomationError("SaveAs needs a file name");
      // The lambda captures `path` by reference and runs within saveThrough, while `path` is still
      // alive.
      saveThrough(d.session_->storage, kNoFile, [&](DocumentStorage& s) { s.saveAs(path); });
      return Variant();
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
