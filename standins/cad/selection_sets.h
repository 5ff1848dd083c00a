// The document's SelectionSets collection: sets by name (without regard to case) or by
// 0-based position in the order they were added.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation_object.h"
#include "standins/cad/cad_session.h"
#include "standins/cad/selection_set.h"

namespace gw::cad {

class SelectionSets : public AutoObject<SelectionSets> {
 public:
  static constexpr std::string_view kClassName = "SelectionSets";
  static std::shared_ptr<SelectionSets> create(std::shared_ptr<CadSession> session);
  static const MemberTable<SelectionSets>& members();

  // Raises when a set of that name exists.
  std::shared_ptr<SelectionSet> add(std::u16string name);
  std::shared_ptr<SelectionSet> find(std::u16string_view name) const;
  const std::vector<std::shared_ptr<SelectionSet>>& sets() const { return sets_; }
  // Called by a set that is deleted.
  void forget(const SelectionSet* set);

 private:
  explicit SelectionSets(std::shared_ptr<CadSession> session);
  std::shared_ptr<CadSession> session_;
  std::vector<std::shared_ptr<SelectionSet>> sets_;
};

}  // namespace gw::cad
