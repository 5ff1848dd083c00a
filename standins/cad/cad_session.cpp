/*
 * Makes one automation object per drawing entity on first use, choosing the class by the entity's
 * kind, and caches it weakly by id. The constructor creates the scripted pick queue and makes it
 * the initial pick source.
 */
#include "standins/cad/cad_session.h"

#include "standins/cad/line_object.h"
#include "standins/cad/polyline_objects.h"
#include "standins/cad/text_objects.h"

namespace gw::cad {

CadSession::CadSession(std::shared_ptr<CallHooks> callHooks)
    : hooks(std::move(callHooks)),
      scriptedPicks(std::make_shared<ScriptedPicks>()),
      pickSource(scriptedPicks) {}

ObjectRef CadSession::entityObject(EntityId id) {
  const EntityKind kind = drawing.entity(id).kind;  // raises for an unknown id
  // Grows the cache to cover `id`; the new slots hold empty weak pointers.
  if (id >= entityObjects_.size()) entityObjects_.resize(std::size_t{id} + 1);
  std::weak_ptr<Dispatch>& cached = entityObjects_[id];
  // While anyone still holds the entity's object, the same object is returned. After release, a
  // new one is made and cached.
  if (ObjectRef alive = cached.lock()) return alive;
  // shared_from_this needs the session to be owned by a shared_ptr, as Application's make_shared
  // does.
  EntityLink link(shared_from_this(), id);
  ObjectRef made;
  switch (kind) {
    case EntityKind::Polyline:
      made = PolylineObject::create(std::move(link));
      break;
    case EntityKind::LightweightPolyline:
      made = LightweightPolylineObject::create(std::move(link));
      break;
    case EntityKind::Line:
      made = LineObject::create(std::move(link));
      break;
    case EntityKind::Text:
      made = TextObject::create(std::move(link));
      break;
    case EntityKind::MText:
      made = MTextObject::create(std::move(link));
      break;
    case EntityKind::Other:
      made = OtherEntityObject::create(std::move(link));
      break;
  }
  cached = made;
  return made;
}

}  // namespace gw::cad
