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
  static const MemberTable<PolylineObject>& members();
  const EntityLink& link() const { return link_; }

 private:
  explicit PolylineObject(EntityLink link);
  EntityLink link_;
};

class LightweightPolylineObject : public AutoObject<LightweightPolylineObject> {
 public:
  static constexpr std::string_view kClassName = "LWPolyline";
  static std::shared_ptr<LightweightPolylineObject> create(EntityLink link);
  static const MemberTable<LightweightPolylineObject>& members();
  const EntityLink& link() const { return link_; }

 private:
  explicit LightweightPolylineObject(EntityLink link);
  EntityLink link_;
};

}  // namespace gw::cad
