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

void makePolyline(Entity& e, const std::vector<Point3>& vertices, bool closed) {
  requireVertices(vertices);
  e.closed = closed;
  e.vertices.reserve(vertices.size());
  for (const Point3& p : vertices) e.vertices.push_back({p});
}

}  // namespace

Entity Drawing::newEntity(EntityKind kind) const {
  Entity e;
  e.kind = kind;
  e.layer = currentLayer_;
  return e;
}

EntityId Drawing::add(Entity e) {
  return append(std::move(e));
}

EntityId Drawing::append(Entity&& e) {
  auto id = static_cast<EntityId>(entities_.size());
  if (listener_) listener_->adding(id, e);
  if (e.handle.empty()) e.handle = nextHandle();
  noteHandle(e.handle);
  entities_.push_back(std::move(e));
  slots_.emplace_back();
  stale_.push_back(id);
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
    refresh(id);  // an opened drawing is indexed as it is taken over, not at the first query
  }
}

EntityId Drawing::addPolyline(const std::vector<Point3>& vertices, bool closed) {
  Entity e = newEntity(EntityKind::Polyline);
  makePolyline(e, vertices, closed);
  return append(std::move(e));
}

EntityId Drawing::addLightweightPolyline(const std::vector<Point3>& vertices, bool closed) {
  Entity e = newEntity(EntityKind::LightweightPolyline);
  makePolyline(e, vertices, closed);
  return append(std::move(e));
}

EntityId Drawing::addLine(Point3 start, Point3 end) {
  Entity e = newEntity(EntityKind::Line);
  e.vertices = {{start}, {end}};
  return append(std::move(e));
}

EntityId Drawing::addText(std::u16string text, Point3 insertion, double height) {
  requireHeight(height);
  Entity e = newEntity(EntityKind::Text);
  e.text.contents = std::move(text);
  e.text.insertion = insertion;
  e.text.height = height;
  return append(std::move(e));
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
  return append(std::move(e));
}

void Drawing::throwNoEntity(EntityId id) {
  throw AutomationError("No entity number " + std::to_string(id) + " in the drawing");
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
    // The entity as it was, for the listener and to go back to when the listener refuses.
    before_ = entities_[id];  // copies into the buffers of the last edit
    Entity& e = entities_[id];
    try {
      change(e);
      listener_->editing(id, before_, e);
    } catch (...) {
      std::swap(e, before_);
      throw;
    }
  } else {
    change(entities_[id]);
  }
  markStale(id);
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

void Drawing::markStale(EntityId id) {
  Slot& slot = slots_[id];
  if (slot.stale) return;
  slot.stale = true;
  stale_.push_back(id);
}

void Drawing::refreshStale() const {
  for (EntityId id : stale_) refresh(id);
  stale_.clear();
}

void Drawing::refresh(EntityId id) const {
  Slot& slot = slots_[id];
  if (!slot.stale) return;
  // The slot is marked up to date only once the index agrees with it, so that a failure on
  // the way leaves the entity to be refreshed by the next query.
  const std::optional<Box> extent = extentOf(entities_[id]);
  if (!(extent && slot.isIndexed && slot.indexed.contains(*extent))) {
    const bool wasIndexed = slot.isIndexed;
    const Box was = slot.indexed;
    if (wasIndexed) {
      index_.remove(id, was);
      slot.isIndexed = false;
    }
    if (extent) {
      Box box = *extent;
      // Only a polyline that grows where it was (a border lengthened cell by cell) gets room.
      if (wasIndexed && entities_[id].isPolyline() && was.overlaps(*extent))
        box = withRoomToGrow(was, *extent);
      index_.insert(id, box);
      slot.indexed = box;
      slot.isIndexed = true;
    }
  }
  slot.hasExtent = extent.has_value();
  if (extent) slot.extent = *extent;
  slot.stale = false;
}

std::optional<Box> Drawing::extent(EntityId id) const {
  entity(id);  // raises for an unknown id
  refreshStale();
  const Slot& slot = slots_[id];
  if (!slot.hasExtent) return std::nullopt;
  return slot.extent;
}

std::vector<EntityId> Drawing::select(SelectMode mode, const Box& window,
                                      const SelectionFilter& filter) const {
  std::vector<EntityId> hits;
  select(mode, window, filter, hits);
  return hits;
}

void Drawing::select(SelectMode mode, const Box& window, const SelectionFilter& filter,
                     std::vector<EntityId>& hits) const {
  const auto first = static_cast<std::ptrdiff_t>(hits.size());
  if (mode == SelectMode::All) {
    for (std::size_t i = 0; i < entities_.size(); ++i)
      if (filter.accepts(entities_[i])) hits.push_back(static_cast<EntityId>(i));
    return;
  }
  refreshStale();
  // The index may hold more than an entity's extent: ask for every box that meets the
  // window, and test the extent.
  index_.overlapping(window, candidates_);
  for (EntityId id : candidates_) {
    ++exactHitTests_;
    const bool hit = mode == SelectMode::Window
                         ? liesInWindow(slots_[id].extent, window)
                         : crossesWindow(entities_[id], slots_[id].extent, window);
    if (hit && filter.accepts(entities_[id])) hits.push_back(id);
  }
  std::sort(hits.begin() + first, hits.end());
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
