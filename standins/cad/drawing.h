// The drawing: model-space entities in drawing order, their handles, and the spatial index
// that keeps window and crossing selections at O(log n + hits). Every change of an entity
// goes through edit(), which brings the index up to date when the entity's extent moves and
// tells the listener, if there is one (see drawing_listener.h).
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
  const Entity& entity(EntityId id) const;
  const std::vector<Entity>& entities() const { return entities_; }
  std::optional<EntityId> findHandle(std::string_view handle) const;

  // Changes an entity and re-indexes it when its extent changed.
  void edit(EntityId id, const std::function<void(Entity&)>& change);

  // The extent of an entity (none for entities without geometry).
  std::optional<Box> extent(EntityId id) const { return slots_.at(id).extent; }

  // Entities in the window that pass the filter, in drawing order. The window is ignored
  // for SelectMode::All.
  std::vector<EntityId> select(SelectMode mode, const Box& window,
                               const SelectionFilter& filter) const;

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
    std::optional<Box> extent;
    std::optional<Box> indexed;
  };
  // An entity of that kind on the current layer.
  Entity newEntity(EntityKind kind) const;
  void index(EntityId id);
  void reindex(EntityId id);
  void noteHandle(std::string_view handle);

  std::vector<Entity> entities_;
  std::vector<Slot> slots_;
  SpatialIndex index_;
  std::uint64_t nextHandle_ = 0x100;
  double defaultTextHeight_ = 2.5;
  std::u16string currentLayer_ = u"0";
  DrawingListener* listener_ = nullptr;
  DrawingObserver* observer_ = nullptr;
  mutable std::uint64_t exactHitTests_ = 0;
};

}  // namespace gw::cad
