#include "standins/cad/selection_set.h"

#include "platform/automation_error.h"
#include "platform/recycling.h"
#include "platform/text.h"
#include "standins/cad/automation_values.h"
#include "standins/cad/selection_sets.h"

namespace gw::cad {

namespace {

SelectMode modeFrom(const Variant& v) {
  std::int32_t mode = v.toInt32();
  switch (mode) {
    case 0:
      return SelectMode::Window;
    case 1:
      return SelectMode::Crossing;
    case 5:
      return SelectMode::All;
    default:
      throw AutomationError("Invalid selection mode " + std::to_string(mode) +
                            " (0 window, 1 crossing, 5 all)");
  }
}

SelectionFilter filterFrom(const CallArgs& a) {
  const Variant* types = a.find(3, "FilterType");
  const Variant* data = a.find(4, "FilterData");
  if (!types && !data) return SelectionFilter();
  if (!types || !data)
    throw AutomationError("Invalid selection filter: FilterType and FilterData go together");
  return SelectionFilter::fromArrays(types->array(), data->array());
}

}  // namespace

SelectionSet::SelectionSet(std::shared_ptr<CadSession> session, std::weak_ptr<SelectionSets> owner,
                           std::u16string name)
    : AutoObject(session->hooks),
      session_(std::move(session)),
      owner_(std::move(owner)),
      name_(std::move(name)) {}

std::shared_ptr<SelectionSet> SelectionSet::create(std::shared_ptr<CadSession> session,
                                                   std::weak_ptr<SelectionSets> owner,
                                                   std::u16string name) {
  return sharePooled(new SelectionSet(std::move(session), std::move(owner), std::move(name)));
}

void SelectionSet::requireLive() const {
  if (deleted_)
    throw AutomationError("The selection set '" + utf16ToUtf8(name_) + "' has been deleted");
}

void SelectionSet::select(SelectMode mode, const Box& window, const SelectionFilter& filter) {
  if (items_.empty()) {
    // The drawing answers each entity once: nothing to skip. The set of members is made only
    // when a second selection adds to this one.
    try {
      session_->drawing.select(mode, window, filter, items_);
    } catch (...) {
      items_.clear();  // as it was
      throw;
    }
  } else {
    if (members_.empty()) members_.insert(items_.begin(), items_.end());
    for (EntityId id : session_->drawing.select(mode, window, filter))
      if (members_.insert(id).second) items_.push_back(id);
  }
  noteChange();
}

void SelectionSet::clear() {
  items_.clear();
  members_.clear();
  noteChange();
}

ObjectRef SelectionSet::itemObject(EntityId id) {
  ObjectRef object = session_->entityObject(id);
  // Only an object nobody else holds, which would go when the caller lets go of it, takes a
  // place: one kept already keeps its place, so the places hold as many entities as they can.
  // Without recycling no object is kept.
  if (kRecycling && object.use_count() == 1) {
    recentItems_[nextRecentItem_] = object;
    nextRecentItem_ = (nextRecentItem_ + 1) % kRecentItems;
  }
  return object;
}

void SelectionSet::noteChange() const {
  if (DrawingObserver* observer = session_->drawing.observer()) observer->selectionsChanged();
}

void SelectionSet::remove() {
  auto keepAlive = shared_from_this();  // the collection may hold the last reference
  clear();
  deleted_ = true;
  recentItems_.fill(nullptr);  // a deleted set hands out no more objects
  if (auto owner = owner_.lock()) owner->forget(this);
}

const MemberTable<SelectionSet>& SelectionSet::members() {
  // Every member of a deleted set raises. The member is kept as its own lambda type, so that
  // a call goes through one function wrapper, not two.
  auto live = [](auto fn) {
    return [fn = std::move(fn)](SelectionSet& s, const CallArgs& a) {
      s.requireLive();
      return fn(s, a);
    };
  };
  static const MemberTable<SelectionSet> table = [&] {
    MemberTable<SelectionSet> t;
    t.prop("Name", live([](SelectionSet& s, const CallArgs&) { return Variant(s.name_); }));
    t.prop("Count", live([](SelectionSet& s, const CallArgs&) {
             return Variant(static_cast<std::int32_t>(s.items_.size()));
           }));
    t.method("Item", live([](SelectionSet& s, const CallArgs& a) {
               std::size_t i =
                   indexFrom(a.required(0, "Index"), s.items_.size(), "the selection set");
               return Variant(s.itemObject(s.items_[i]));
             }));
    t.method("Highlight", live([](SelectionSet& s, const CallArgs& a) {
               s.highlighted_ = a.required(0, "HighlightFlag").toBool();
               s.noteChange();
               return Variant();
             }));
    t.method("Clear", live([](SelectionSet& s, const CallArgs&) {
               s.clear();
               return Variant();
             }));
    t.method("Delete", live([](SelectionSet& s, const CallArgs&) {
               s.remove();
               return Variant();
             }));
    t.method("Select", live([](SelectionSet& s, const CallArgs& a) {
               SelectMode mode = modeFrom(a.required(0, "Mode"));
               Box window;
               if (mode != SelectMode::All)
                 window = Box::spanning(pointFrom(a.required(1, "Point1"), "Point1"),
                                        pointFrom(a.required(2, "Point2"), "Point2"));
               s.select(mode, window, filterFrom(a));
               return Variant();
             }));
    return t;
  }();
  return table;
}

}  // namespace gw::cad
