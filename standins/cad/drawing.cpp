#include "standins/cad/drawing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/automation_error.h"
#include "standins/cad/entity_extent.h"

namespace gw::cad {

namespace {

void requireVertices(const std::vector<Point3>& vertices) {
  if (vertices.size() < 2)
    throw AutomationError("A polyline needs at least 2 vertices, got " +
                          std::to_string(vertices.size()));
}

void requireHeight(double height) {
  if (!(height > 0.0)) throw AutomationError("Text height must be greater than 0");
}

Entity polylineOf(Entity e, const std::vector<Point3>& vertices, bool closed) {
  requireVertices(vertices);
  e.closed = closed;
  for (const Point3& p : vertices) e.vertices.push_back({p});
  return e;
}

}  // namespace

Entity Drawing::newEntity(EntityKind kind) const {
  Entity e;
  e.kind = kind;
  e.layer = currentLayer_;
  return e;
}

EntityId Drawing::add(Entity e) {
  auto id = static_cast<EntityId>(entities_.size());
  if (listener_) listener_->adding(id, e);
  if (e.handle.empty()) e.handle = nextHandle();
  noteHandle(e.handle);
  entities_.push_back(std::move(e));
  slots_.emplace_back();
  index(id);
  if (observer_) observer_->entityChanged(id);
  return id;
}

void Drawing::addAll(std::vector<Entity> entities) {
  if (!entities_.empty() || listener_ != nullptr || observer_ != nullptr) {
    for (Entity& e : entities) add(std::move(e));
    return;
  }
  entities_ = std::move(entities);
  slots_.resize(entities_.size());
  for (EntityId id = 0; id < entities_.size(); ++id) {
    Entity& e = entities_[id];
    if (e.handle.empty()) e.handle = nextHandle();
    noteHandle(e.handle);
    index(id);
  }
}

EntityId Drawing::addPolyline(const std::vector<Point3>& vertices, bool closed) {
  return add(polylineOf(newEntity(EntityKind::Polyline), vertices, closed));
}

EntityId Drawing::addLightweightPolyline(const std::vector<Point3>& vertices, bool closed) {
  return add(polylineOf(newEntity(EntityKind::LightweightPolyline), vertices, closed));
}

EntityId Drawing::addLine(Point3 start, Point3 end) {
  Entity e = newEntity(EntityKind::Line);
  e.vertices = {{start}, {end}};
  return add(std::move(e));
}

EntityId Drawing::addText(std::u16string text, Point3 insertion, double height) {
  requireHeight(height);
  Entity e = newEntity(EntityKind::Text);
  e.text.contents = std::move(text);
  e.text.insertion = insertion;
  e.text.height = height;
  return add(std::move(e));
}

double mtextReferenceWidth(double width) {
  return width > 0.0 ? width : 0.0;
}

EntityId Drawing::addMText(Point3 insertion, double referenceWidth, std::u16string text) {
  referenceWidth = mtextReferenceWidth(referenceWidth);
  Entity e = newEntity(EntityKind::MText);
  e.text.contents = std::move(text);
  e.text.insertion = insertion;
  e.text.height = defaultTextHeight_;
  e.text.referenceWidth = referenceWidth;
  return add(std::move(e));
}

const Entity& Drawing::entity(EntityId id) const {
  if (id >= entities_.size())
    throw AutomationError("No entity number " + std::to_string(id) + " in the drawing");
  return entities_[id];
}

std::optional<EntityId> Drawing::findHandle(std::string_view handle) const {
  for (std::size_t i = 0; i < entities_.size(); ++i)
    if (entities_[i].handle.size() == handle.size() &&
        std::equal(handle.begin(), handle.end(), entities_[i].handle.begin(),
                   [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
      return static_cast<EntityId>(i);
  return std::nullopt;
}

void Drawing::edit(EntityId id, const std::function<void(Entity&)>& change) {
  entity(id);  // raises for an unknown id
  if (listener_) {
    // The listener sees the change before it is made, so that its refusal leaves no trace.
    Entity changed = entities_[id];
    change(changed);
    listener_->editing(id, entities_[id], changed);
    entities_[id] = std::move(changed);
  } else {
    change(entities_[id]);
  }
  reindex(id);
  if (observer_) observer_->entityChanged(id);
}

namespace {

// The box to index for a polyline whose extent `now` outgrew `was`: each side that moved out
// moves on by the extent's size along that axis.
Box withRoomToGrow(const Box& was, const Box& now) {
  const double w = now.xmax - now.xmin;
  const double h = now.ymax - now.ymin;
  Box b = now;
  if (now.xmin < was.xmin) b.xmin -= w;
  if (now.xmax > was.xmax) b.xmax += w;
  if (now.ymin < was.ymin) b.ymin -= h;
  if (now.ymax > was.ymax) b.ymax += h;
  return b;
}

}  // namespace

void Drawing::index(EntityId id) {
  Slot& slot = slots_[id];
  slot.extent = extentOf(entities_[id]);
  slot.indexed = slot.extent;
  if (slot.indexed) index_.insert(id, *slot.indexed);
}

void Drawing::reindex(EntityId id) {
  Slot& slot = slots_[id];
  slot.extent = extentOf(entities_[id]);
  if (slot.extent && slot.indexed && slot.indexed->contains(*slot.extent)) return;
  std::optional<Box> was = slot.indexed;
  if (was) index_.remove(id, *was);
  slot.indexed = slot.extent;
  if (!slot.indexed) return;
  // Only a polyline that grows where it was (a border lengthened cell by cell) gets room.
  if (was && entities_[id].isPolyline() && was->overlaps(*slot.extent))
    slot.indexed = withRoomToGrow(*was, *slot.extent);
  index_.insert(id, *slot.indexed);
}

std::vector<EntityId> Drawing::select(SelectMode mode, const Box& window,
                                      const SelectionFilter& filter) const {
  std::vector<EntityId> hits;
  switch (mode) {
    case SelectMode::All:
      for (std::size_t i = 0; i < entities_.size(); ++i)
        if (filter.accepts(entities_[i])) hits.push_back(static_cast<EntityId>(i));
      return hits;
    case SelectMode::Window:
      // The index may hold more than an entity's extent: ask for every box that meets the
      // window, and test the extent.
      for (EntityId id : index_.overlapping(window)) {
        ++exactHitTests_;
        if (liesInWindow(*slots_[id].extent, window) && filter.accepts(entities_[id]))
          hits.push_back(id);
      }
      break;
    case SelectMode::Crossing:
      for (EntityId id : index_.overlapping(window)) {
        ++exactHitTests_;
        if (crossesWindow(entities_[id], *slots_[id].extent, window) &&
            filter.accepts(entities_[id]))
          hits.push_back(id);
      }
      break;
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

void Drawing::setCurrentLayer(std::u16string layer) {
  if (layer.empty()) throw AutomationError("A layer name must not be empty");
  currentLayer_ = std::move(layer);
}

void Drawing::setDefaultTextHeight(double height) {
  requireHeight(height);
  defaultTextHeight_ = height;
}

std::string Drawing::nextHandle() const {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, nextHandle_, 16);
  std::string hex(buf, ptr);
  for (char& c : hex) c = static_cast<char>(std::toupper(c));
  return hex;
}

void Drawing::noteHandle(std::string_view handle) {
  std::uint64_t value = 0;
  auto [ptr, ec] = std::from_chars(handle.data(), handle.data() + handle.size(), value, 16);
  if (ec == std::errc() && ptr == handle.data() + handle.size() && value >= nextHandle_)
    nextHandle_ = value + 1;
}

}  // namespace gw::cad
