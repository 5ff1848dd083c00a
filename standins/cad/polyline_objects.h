// The automation objects of 2-D polylines (EntityType 23) and light-weight polylines (24).
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

class PolylineObject : public AutoObject<PolylineObject> {
 public:
  static constexpr std::string_view kClassName = "Polyline";
  static std::shared_ptr<PolylineObject> create(EntityLink link);
  // The member table, made on first use. Inline, since every call asks for it.
  static const MemberTable<PolylineObject>& members() {
    static const MemberTable<PolylineObject> table = makeMembers();
    return table;
  }
  const EntityLink& link() const { return link_; }

 private:
  static MemberTable<PolylineObject> makeMembers();
  explicit PolylineObject(EntityLink link);
  EntityLink link_;
};

class LightweightPolylineObject : public AutoObject<LightweightPolylineObject> {
 public:
  static constexpr std::string_view kClassName = "LWPolyline";
  static std::shared_ptr<LightweightPolylineObject> create(EntityLink link);
  // The member table, made on first use. Inline, since every call asks for it.
  static const MemberTable<LightweightPolylineObject>& members() {
    static const MemberTable<LightweightPolylineObject> table = makeMembers();
    return table;
  }
  const EntityLink& link() const { return link_; }

 private:
  static MemberTable<LightweightPolylineObject> makeMembers();
  explicit LightweightPolylineObject(EntityLink link);
  EntityLink link_;
};

}  // namespace gw::cad
