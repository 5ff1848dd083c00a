// What a drawing tells the one who keeps it in step with something else (a drawing file):
// each entity before it joins the drawing, and each change made through Drawing::edit.
#pragma once

#include "standins/cad/entity.h"
#include "standins/cad/spatial_index.h"

namespace gw::cad {

class DrawingListener {
 public:
  virtual ~DrawingListener() = default;

  // `entity` is about to become entity `id`. It may be given its handle here; one left empty
  // gets the drawing's next. When this throws, the entity is not added.
  virtual void adding(EntityId id, Entity& entity) = 0;

  // Entity `id` changes from `before` to `after` (the drawing holds `after` during the call).
  // When this throws, the entity goes back to `before`.
  virtual void editing(EntityId id, const Entity& before, const Entity& after) = 0;
};

}  // namespace gw::cad
