// The members every entity answers: EntityType, ObjectName, Handle, Layer, color, Update and
// GetBoundingBox. Entity classes add them to their own member tables; `Self` has link().
#pragma once

#include <algorithm>
#include <string>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "standins/cad/automation_values.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

// Registers the members every entity object shares onto a member table. Getters read the entity
// through the link; setters validate first and then change the entity through the link's edit, so
// the drawing sees the change. GetBoundingBox combines the drawing's stored extent with the
// entity's z range.
template <class Self>
void addEntityMembers(MemberTable<Self>& t) {
  t.prop("EntityType",
         [](Self& s, const CallArgs&) { return Variant(entityTypeOf(s.link().entity())); });
  t.prop("ObjectName", [](Self& s, const CallArgs&) {
    return Variant(std::string(objectNameOf(s.link().entity())));
  });
  t.prop("Handle", [](Self& s, const CallArgs&) { return Variant(s.link().entity().handle); });
  t.prop(
      "Layer", [](Self& s, const CallArgs&) { return Variant(s.link().entity().layer); },
      [](Self& s, const CallArgs&, const Variant& v) {
        std::u16string layer = v.toString();
        // Thrown before edit is called, so the entity is left unchanged.
        if (layer.empty()) throw AutomationError("A layer name must not be empty");
        s.link().edit([&](Entity& e) { e.layer = std::move(layer); });
      });
  t.prop(
      "color",
      [](Self& s, const CallArgs&) { return Variant(std::int32_t{s.link().entity().color}); },
      [](Self& s, const CallArgs&, const Variant& v) {
        std::int32_t c = v.toInt32();
        // 0 (ByBlock) through 256 (ByLayer) are accepted, which also keeps the cast to int16
        // lossless.
        if (c < kColorByBlock || c > kColorByLayer)
          throw AutomationError("Invalid colour number " + std::to_string(c) + " (0 to 256)");
        s.link().edit([&](Entity& e) { e.color = static_cast<std::int16_t>(c); });
      });
  t.method("Update", [](Self& s, const CallArgs&) {
    // Only counts the call in the session; the entity itself is not touched.
    ++s.link().session().entityUpdates;
    return Variant();
  });
  t.method("GetBoundingBox", [](Self& s, const CallArgs& a) {
    // The stored extent has no z, so zRangeOf supplies zmin and zmax for the two output points.
    auto box = s.link().session().drawing.extent(s.link().id());
    if (!box) throw AutomationError("The entity has no extent");
    auto [zmin, zmax] = zRangeOf(s.link().entity());
    a.output(0, "MinPoint") = pointValue({box->xmin, box->ymin, zmin});
    a.output(1, "MaxPoint") = pointValue({box->xmax, box->ymax, zmax});
    return Variant();
  });
}

}  // namespace gw::cad
