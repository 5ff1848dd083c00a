// The members TEXT and MTEXT share: TextString, Height, InsertionPoint and Rotation.
#pragma once

#include "platform/automation_object.h"
#include "standins/cad/automation_values.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

template <class Self>
void addTextMembers(MemberTable<Self>& t) {
  // Self must offer link(), with entity() for reading and edit() for changing. Each setter
  // converts its Variant before calling edit, so a value that fails to convert raises with the
  // entity unchanged.
  t.prop(
      "TextString",
      [](Self& s, const CallArgs&) { return Variant(s.link().entity().text.contents); },
      [](Self& s, const CallArgs&, const Variant& v) {
        std::u16string text = v.toString();
        s.link().edit([&](Entity& e) { e.text.contents = std::move(text); });
      });
  t.prop(
      "Height", [](Self& s, const CallArgs&) { return Variant(s.link().entity().text.height); },
      [](Self& s, const CallArgs&, const Variant& v) {
        double h = positiveFrom(v, "Height");
        s.link().edit([&](Entity& e) { e.text.height = h; });
      });
  t.prop(
      "InsertionPoint",
      [](Self& s, const CallArgs&) { return pointValue(s.link().entity().text.insertion); },
      [](Self& s, const CallArgs&, const Variant& v) {
        Point3 p = pointFrom(v, "InsertionPoint");
        s.link().edit([&](Entity& e) {
          // An aligned or fitted text moves whole, its second point with it.
          if (e.text.spanEnd) {
            // The shift is taken from the old insertion, so these lines must run before the
            // assignment below. For example, insertion (0,0,0), second point (10,0,0) and a new
            // point (5,2,0) give a second point of (15,2,0).
            e.text.spanEnd->x += p.x - e.text.insertion.x;
            e.text.spanEnd->y += p.y - e.text.insertion.y;
            e.text.spanEnd->z += p.z - e.text.insertion.z;
          }
          e.text.insertion = p;
        });
      });
  t.prop(
      "Rotation", [](Self& s, const CallArgs&) { return Variant(s.link().entity().text.rotation); },
      [](Self& s, const CallArgs&, const Variant& v) {
        // Stored as given, with no range check and no reduction of the angle.
        double r = v.toDouble();
        s.link().edit([&](Entity& e) { e.text.rotation = r; });
      });
}

}  // namespace gw::cad
