/*
 * Keeps a session's named selection sets in the order they were added and answers Count, Item and
 * Add for them. Names compare ignoring ASCII case only, so Add refuses a name that differs from an
 * existing one just by case. Each set gets a weak link back, through which its Delete calls forget
 * to drop it from the list.
 */
#include "standins/cad/selection_sets.h"

#include <algorithm>

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/cad/automation_values.h"

namespace gw::cad {

namespace {

bool sameName(std::u16string_view a, std::u16string_view b) {
  // Only a-z are folded: "ssA" equals "SSa", while other letters must match exactly.
  auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace

SelectionSets::SelectionSets(std::shared_ptr<CadSession> session)
    : AutoObject(session->hooks), session_(std::move(session)) {}

std::shared_ptr<SelectionSets> SelectionSets::create(std::shared_ptr<CadSession> session) {
  return sharePooled(new SelectionSets(std::move(session)));
}

std::shared_ptr<SelectionSet> SelectionSets::add(std::u16string name) {
  // An empty name raises before the duplicate check.
  if (name.empty()) throw AutomationError("A selection set needs a name");
  if (find(name))
    throw AutomationError("Duplicate record name: a selection set named '" + utf16ToUtf8(name) +
                          "' exists");
  // A weak link, so that a set does not keep its collection alive.
  auto set = SelectionSet::create(session_, weak_from_this(), std::move(name));
  sets_.push_back(set);
  return set;
}

std::shared_ptr<SelectionSet> SelectionSets::find(std::u16string_view name) const {
  for (const auto& s : sets_)
    if (sameName(s->name(), name)) return s;
  return nullptr;
}

void SelectionSets::forget(const SelectionSet* set) {
  // Matched by address; a set that is not in the list leaves the list as it is.
  std::erase_if(sets_, [&](const auto& s) { return s.get() == set; });
}

const MemberTable<SelectionSets>& SelectionSets::members() {
  static const MemberTable<SelectionSets> table = [] {
    MemberTable<SelectionSets> t;
    t.prop("Count", [](SelectionSets& c, const CallArgs&) {
      return Variant(static_cast<std::int32_t>(c.sets_.size()));
    });
    t.method("Item", [](SelectionSets& c, const CallArgs& a) {
      const Variant& key = a.required(0, "Index");
      // A string key finds a set by name; any other key is a position checked through indexFrom.
      if (key.type() == VarType::String) {
        auto set = c.find(key.toString());
        if (!set)
          throw AutomationError("Key not found: no selection set named '" + key.toUtf8() + "'");
        return Variant(ObjectRef(set));
      }
      return Variant(ObjectRef(c.sets_[indexFrom(key, c.sets_.size(), "SelectionSets")]));
    });
    t.method("Add", [](SelectionSets& c, const CallArgs& a) {
      return Variant(ObjectRef(c.add(a.required(0, "Name").toString())));
    });
    return t;
  }();
  return table;
}

}  // namespace gw::cad
