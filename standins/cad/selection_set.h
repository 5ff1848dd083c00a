// A named selection set: Select adds the entities a window, a crossing window or the whole
// drawing yields (after an optional filter) in drawing order, skipping those already in it.
// After Delete the set is gone from SelectionSets and every further call raises.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/automation_object.h"
#include "standins/cad/cad_session.h"

namespace gw::cad {

class SelectionSets;

class SelectionSet : public AutoObject<SelectionSet> {
 public:
  static constexpr std::string_view kClassName = "SelectionSet";
  static std::shared_ptr<SelectionSet> create(std::shared_ptr<CadSession> session,
                                              std::weak_ptr<SelectionSets> owner,
                                              std::u16string name);
  static const MemberTable<SelectionSet>& members();

  const std::u16string& name() const { return name_; }
  const std::vector<EntityId>& items() const { return items_; }
  bool deleted() const { return deleted_; }
  // Shown highlighted in the drawing: only once its Highlight member has asked for it (a set
  // made through automation is not highlighted on its own).
  bool highlighted() const { return highlighted_ && !deleted_; }

  // Adds the entities found, as the Select member does.
  void select(SelectMode mode, const Box& window, const SelectionFilter& filter);
  void clear();

 private:
  SelectionSet(std::shared_ptr<CadSession> session, std::weak_ptr<SelectionSets> owner,
               std::u16string name);
  void requireLive() const;
  void noteChange() const;
  void remove();
  // The automation object of an item, kept among the last ones handed out.
  ObjectRef itemObject(EntityId id);

  std::shared_ptr<CadSession> session_;
  std::weak_ptr<SelectionSets> owner_;
  std::u16string name_;
  std::vector<EntityId> items_;
  std::unordered_set<EntityId> members_;  // the items, once a selection adds to others
  bool deleted_ = false;
  bool highlighted_ = false;
  // The entity objects Item made last. A caller that walks a selection after each of a
  // row of small windows (a border found and lengthened cell by cell) meets the same few
  // entities again and again; holding on to their objects spares making each anew once the
  // caller has let go of it. The objects hold the session, not the set: no cycle.
  static constexpr std::size_t kRecentItems = 32;
  std::array<ObjectRef, kRecentItems> recentItems_;
  std::size_t nextRecentItem_ = 0;
};

}  // namespace gw::cad
