// The automation objects of lines (EntityType 19) and of entities of other kinds that a
// loaded drawing holds; the latter answer the members every entity has.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

class LineObject : public AutoObject<LineObject> {
 public:
  static constexpr std::string_view kClassName = "Line";
  static std::shared_ptr<LineObject> create(EntityLink link);
  static const MemberTable<LineObject>& members();
  const EntityLink& link() const { return link_; }

 private:
  explicit LineObject(EntityLink link);
  EntityLink link_;
};

class OtherEntityObject : public AutoObject<OtherEntityObject> {
 public:
  static constexpr std::string_view kClassName = "Entity";
  static std::shared_ptr<OtherEntityObject> create(EntityLink link);
  static const MemberTable<OtherEntityObject>& members();
  const EntityLink& link() const { return link_; }

 private:
  explicit OtherEntityObject(EntityLink link);
  EntityLink link_;
};

}  // namespace gw::cad
