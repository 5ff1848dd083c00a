// The drawing: model-space entities in drawing order, their handles, and the spatial index
// that keeps window and crossing selections at O(log n + hits). Every change of an entity
// goes through edit(), which tells the listener, if there is one (see drawing_listener.h).
// Extents are worked out when next asked for: an entity added or changed is noted, and its
// extent and its place in the index are brought up to date by the next selection or extent
// query, so that several changes in a row (a text given its position, attachment and height)
// lay the entity out once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/drawing_listener.h"
#include "standins/cad/drawing_observer.h"
#include "standins/cad/entity.h"
#include "standins/cad/geometry.h"
#include "standins/cad/selection_filter.h"
#include "standins/cad/spatial_index.h"

namespace gw::cad {

// An MTEXT's wrap width as the CAD program takes it: a width of 0 or less (a box narrower than
// its insets) means no wrapping and is kept as 0.
double mtextReferenceWidth(double width);

// The selection modes of SelectionSet.Select.
enum class SelectMode : std::int32_t { Window = 0, Crossing = 1, All = 5 };

class Drawing {
 public:
  // Adds an entity at the end of the drawing order. An entity without a handle gets the next
  // free one; a handle it brings along (from a file) keeps later handles above it.
  EntityId add(Entity e);
  // Adds entities in order as add() would one by one. An empty drawing that nobody listens
  // to or observes takes the vector's storage over, so that a large drawing read from a file
  // is never held twice.
  void addAll(std::vector<Entity> entities);

  // Fixtures and tools: entities as the automation members would make them (on the current
  // layer, colour by layer). Polylines need two vertices or more; heights must be positive.
  EntityId addPolyline(const std::vector<Point3>& vertices, bool closed = false);
  EntityId addLightweightPolyline(const std::vector<Point3>& vertices, bool closed = false);
  EntityId addLine(Point3 start, Point3 end);
  EntityId addText(std::u16string text, Point3 insertion, double height);
  EntityId addMText(Point3 insertion, double referenceWidth, std::u16string text);

  std::size_t size() const { return entities_.size(); }
  // Raises for an id the drawing has not given out. Inline: entity objects read through it
  // on every call.
  const Entity& entity(EntityId id) const {
    if (id >= entities_.size()) throwNoEntity(id);
    return entities_[id];
  }
  const std::vector<Entity>& entities() const { return entities_; }
  std::optional<EntityId> findHandle(std::string_view handle) const;

  // Changes an entity; its extent and index entry follow when next needed.
  void edit(EntityId id, const std::function<void(Entity&)>& change);

  // The extent of an entity (none for entities without geometry).
  std::optional<Box> extent(EntityId id) const;

  // Entities in the window that pass the filter, in drawing order. The window is ignored
  // for SelectMode::All.
  std::vector<EntityId> select(SelectMode mode, const Box& window,
                               const SelectionFilter& filter) const;
  // The same, added to the end of `hits`.
  void select(SelectMode mode, const Box& window, const SelectionFilter& filter,
              std::vector<EntityId>& hits) const;

  // How many exact hit tests selections have made so far: candidates the index handed on.
  std::uint64_t exactHitTests() const { return exactHitTests_; }

  // The layer new entities go on (the drawing's current layer); "0" unless a file names
  // another.
  const std::u16string& currentLayer() const { return currentLayer_; }
  void setCurrentLayer(std::u16string layer);

  // The height of MTEXT made by AddMText (the drawing's current text size).
  double defaultTextHeight() const { return defaultTextHeight_; }
  void setDefaultTextHeight(double height);

  // The next handle to be given out, as upper-case hexadecimal.
  std::string nextHandle() const;

  // Whom to tell of new and changed entities; nullptr for nobody. The listener must outlive
  // its registration.
  void setListener(DrawingListener* listener) { listener_ = listener; }
  DrawingListener* listener() const { return listener_; }

  // Whom to tell after each entity was added or changed (a window showing the drawing);
  // nullptr for nobody. The observer must outlive its registration.
  void setObserver(DrawingObserver* observer) { observer_ = observer; }
  DrawingObserver* observer() const { return observer_; }

 private:
  // An entity's extent, and the box the index holds for it: the extent or more. A change
  // that keeps the extent inside that box leaves the index alone, and a polyline that grows
  // gets room for as much again, so that lengthening a line step by step re-indexes it a
  // logarithmic number of times. Selections test candidates against the extent itself.
  struct Slot {
    Box extent;
    Box indexed;
    bool hasExtent = false;
    bool isIndexed = false;
    bool stale = true;  // added or changed since the extent was last worked out
  };
  [[noreturn]] static void throwNoEntity(EntityId id);
  // An entity of that kind on the current layer.
  Entity newEntity(EntityKind kind) const;
  EntityId append(Entity&& e);  // add() without a copy of its own
  void markStale(EntityId id);
  // Brings the extents and the index up to date for every entity added or changed since.
  void refreshStale() const;
  void refresh(EntityId id) const;  // one of them
  void noteHandle(std::string_view handle);

  std::vector<Entity> entities_;
  // The extents and the index are a cache of the entities, filled in by const queries.
  mutable std::vector<Slot> slots_;
  mutable std::vector<EntityId> stale_;
  mutable SpatialIndex index_;
  mutable std::vector<EntityId> candidates_;  // what the index answered the last selection
  // The entity as it was before the change being made, shown to the listener; kept between
  // edits so that its strings and vectors are reused.
  Entity before_;
  std::uint64_t nextHandle_ = 0x100;
  double defaultTextHeight_ = 2.5;
  std::u16string currentLayer_ = u"0";
  DrawingListener* listener_ = nullptr;
  DrawingObserver* observer_ = nullptr;
  mutable std::uint64_t exactHitTests_ = 0;
};

}  // namespace gw::cad
