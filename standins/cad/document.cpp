#include "standins/cad/document.h"

namespace gw::cad {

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
    return t;
  }();
  return table;
}

}  // namespace gw::cad
