// The automation objects of single-line TEXT (EntityType 32) and MTEXT (21).
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/cad/entity_link.h"

namespace gw::cad {

class TextObject : public AutoObject<TextObject> {
 public:
  static constexpr std::string_view kClassName = "Text";
  static std::shared_ptr<TextObject> create(EntityLink link);
  static const MemberTable<TextObject>& members();
  const EntityLink& link() const { return link_; }

 private:
  explicit TextObject(EntityLink link);
  EntityLink link_;
};

// Setting AttachmentPoint keeps the text where it stands and moves the insertion point to
// the new attachment position (see text_extents.h).
class MTextObject : public AutoObject<MTextObject> {
 public:
  static constexpr std::string_view kClassName = "MText";
  static std::shared_ptr<MTextObject> create(EntityLink link);
  // The member table, made on first use. Inline, since every call asks for it.
  static const MemberTable<MTextObject>& members() {
    static const MemberTable<MTextObject> table = makeMembers();
    return table;
  }
  const EntityLink& link() const { return link_; }

 private:
  static MemberTable<MTextObject> makeMembers();
  explicit MTextObject(EntityLink link);
  EntityLink link_;
};

}  // namespace gw::cad
