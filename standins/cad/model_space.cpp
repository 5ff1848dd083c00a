/*
 * Exposes the drawing's model space to automation. The Add methods convert their arguments, add
 * the entity to the session's drawing and return its automation object. Count and Item read the
 * drawing by position. The member table is built once and shared by every ModelSpace.
 */
#include "standins/cad/model_space.h"

#include "standins/cad/automation_values.h"

namespace gw::cad {

ModelSpace::ModelSpace(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks), session_(std::move(session)) {}

std::shared_ptr<ModelSpace> ModelSpace::create(std::shared_ptr<CadSession> session) {
  return sharePooled(new ModelSpace(std::move(session)));
}

const MemberTable<ModelSpace>& ModelSpace::members() {
  static const MemberTable<ModelSpace> table = [] {
    MemberTable<ModelSpace> t;
    t.method("AddPolyline", [](ModelSpace& m, const CallArgs& a) {
      auto points = verticesFrom(a.required(0, "VerticesList"), 3, "VerticesList");
      return Variant(m.session_->entityObject(m.session_->drawing.addPolyline(points)));
    });
    t.method("AddMText", [](ModelSpace& m, const CallArgs& a) {
      Point3 at = pointFrom(a.required(0, "InsertionPoint"), "InsertionPoint");
      double width = a.required(1, "Width").toDouble();
      std::u16string text = a.required(2, "Text").toString();
      return Variant(m.session_->entityObject(m.session_->drawing.addMText(at, width, text)));
    });
    t.method("AddText", [](ModelSpace& m, const CallArgs& a) {
      std::u16string text = a.required(0, "TextString").toString();
      Point3 at = pointFrom(a.required(1, "InsertionPoint"), "InsertionPoint");
      // Unlike the MText width, the TEXT height goes through positiveFrom.
      double height = positiveFrom(a.required(2, "Height"), "Height");
      return Variant(m.session_->entityObject(m.session_->drawing.addText(text, at, height)));
    });
    t.prop("Count", [](ModelSpace& m, const CallArgs&) {
      // The size is narrowed to a 32-bit integer for the automation value.
      return Variant(static_cast<std::int32_t>(m.session_->drawing.size()));
    });
    t.method("Item", [](ModelSpace& m, const CallArgs& a) {
      // indexFrom checks the position against the drawing's size; the position then serves
      // directly as the EntityId, so ids follow drawing order.
      std::size_t i = indexFrom(a.required(0, "Index"), m.session_->drawing.size(), "ModelSpace");
      return Variant(m.session_->entityObject(static_cast<EntityId>(i)));
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
