// What an entity's automation object holds: the session and the entity's place in the
// drawing. Reads go to the drawing's entity, changes through Drawing::edit so that the
// spatial index follows them. The link keeps the session alive, so entity objects read the
// session's call hooks through it rather than holding a reference of their own.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "standins/cad/cad_session.h"

namespace gw::cad {

class EntityLink {
 public:
  EntityLink(std::shared_ptr<CadSession> session, EntityId id)
      : session_(std::move(session)), id_(id) {}

  EntityId id() const { return id_; }
  CadSession& session() const { return *session_; }
  const Entity& entity() const { return session_->drawing.entity(id_); }
  void edit(const std::function<void(Entity&)>& change) const {
    session_->drawing.edit(id_, change);
  }

 private:
  std::shared_ptr<CadSession> session_;
  EntityId id_;
};

}  // namespace gw::cad
