/*
 * Keeps a DXF document in step with the application's drawing by listening to it. The constructor
 * registers on the drawing. adding gives each new entity its handles, style and layer, and appends
 * an empty placeholder to ENTITIES. editing rewrites a loaded entity's records on a copy; for a
 * new entity it only rechecks it and tops up its handles. A new entity's records are built from
 * the drawing's current entity only when asked for, by writeEntity, wholeDocument or fileEntity,
 * and forgetBuilt drops the last two's caches on every add or edit.
 */
#include "standins/cad/file/drawing_binding.h"

#include <stdexcept>

#include "platform/automation_error.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/packed_entity.h"
#include "standins/cad/file/entity_writer.h"
#include "standins/cad/file/layers.h"
#include "standins/cad/file/new_entities.h"

namespace gw::cad::file {

namespace {

// What the document refuses reaches the caller as the automation error the CAD program
// would raise; the drawing then stays as it was.
template <typename Fn>
void asAutomationCall(Fn fn) {
  // Errors already in automation form pass unchanged; any other standard exception, such as the
  // std::length_error of EntityPlace::of, is rethrown as AutomationError after a fixed prefix.
  try {
    fn();
  } catch (const AutomationError&) {
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(std::string("The drawing file cannot take the change: ") + e.what());
  }
}

std::size_t entityCount(const dxf::Document& document) {
  const dxf::Entities* section = document.entities();
  return section ? section->entities.size() : 0;
}

}  // namespace

DrawingBinding::DrawingBinding(std::shared_ptr<Application> app, dxf::Document document,
                               std::vector<EntityPlace> places, TextStyles styles)
    : app_(std::move(app)),
      document_(std::move(document)),
      places_(std::move(places)),
      styles_(std::move(styles)),
      loadedCount_(static_cast<EntityId>(places_.size())),
      firstNewPlace_(entityCount(document_)) {
  Drawing& drawing = app_->drawing();
  // Both checks come before setListener, so a constructor that throws leaves the drawing unbound.
  if (drawing.listener() != nullptr)
    throw std::logic_error("the drawing is already kept in step with a file");
  if (places_.size() != drawing.size())
    throw std::logic_error("the drawing and its file's entities are out of step");
  drawing.setListener(this);
}

DrawingBinding::~DrawingBinding() {
  if (app_->drawing().listener() == this) app_->drawing().setListener(nullptr);
}

void DrawingBinding::adding(EntityId id, Entity& entity) {
  asAutomationCall([&] {
    // Ids arrive one after another, so a new id equals the count of places: with 3 loaded and 2
    // added entities, the next must be 5.
    if (id != places_.size()) throw std::logic_error("the drawing skipped an entity");
    checkNewEntity(document_, entity);
    // Style, handles and layer are settled in this order, the order the tables and the handles
    // have always been given out in.
    NewEntity added;
    added.style = styleFor(entity);
    const std::uint64_t handles = handlesTaken(document_, entity);
    const std::uint64_t first = document_.reserveHandles(handles);
    // The first reserved handle is the entity's and the rest go to its further records, e.g. 5
    // handles from 42 give handle 42 and 4 more from 43; with none, entity.handle keeps its value.
    if (handles > 0) {
      added.handle = first;
      added.restFirst = first + 1;
      added.restCount = handles - 1;
      entity.handle = dxf::formatHandle(first);
    }
    ensureLayerOf(entity.layer);
    const EntityPlace place = EntityPlace::of(entityCount(document_), 1);
    // Its place holds no records: the writer asks for them (writeEntity).
    document_.appendEntity(dxf::Entity{});
    new_.push_back(std::move(added));
    places_.push_back(place);
    // Cached records and the whole copy were made from the drawing before this change.
    forgetBuilt();
  });
}

void DrawingBinding::editing(EntityId id, const Entity& before, const Entity& after) {
  asAutomationCall([&] {
    if (isNew(id))
      editNew(id, before, after);
    else
      editLoaded(id, before, after);
    forgetBuilt();
  });
}

void DrawingBinding::editNew(EntityId id, const Entity& before, const Entity& after) {
  checkNewEntity(document_, after);
  NewEntity& entity = newEntity(id);
  // More records than handles kept (vertices added, more lines of an R12 MTEXT): the records
  // after the first take new ones, the entity keeps its own.
  const std::uint64_t needed = handlesTaken(document_, after);
  // Only growth reserves: 3 handles kept and 5 now needed means 4 new ones replace the rest block
  // while the entity's own handle stays; a shrink keeps the block.
  if (needed > 1 + entity.restCount) {
    entity.restFirst = document_.reserveHandles(needed - 1);
    entity.restCount = needed - 1;
  }
  if (after.layer != before.layer) ensureLayerOf(after.layer);
}

void DrawingBinding::editLoaded(EntityId id, const Entity& before, const Entity& after) {
  const EntityPlace& place = places_.at(id);
  // A place with no records (an R12 MTEXT without lines) has no tags to change.
  if (place.count == 0) return;
  std::vector<dxf::Entity>& list = document_.entities()->entities;
  dxf::unpackEntity(list.at(place.first));
  // Changed on a copy, so that a refusal half-way leaves the document as it was.
  dxf::Entity changed = list.at(place.first);
  writeChange(document_, changed, before, after);
  if (after.layer != before.layer) ensureLayerOf(after.layer);
  // The list takes the copy only once writeChange and the layer step have both succeeded.
  list[place.first] = std::move(changed);
}

void DrawingBinding::writeEntity(std::size_t index, std::string& bytes) {
  // Only placeholders appended by adding are asked for; the subtraction follows the lower-bound
  // test, so it cannot wrap.
  if (index < firstNewPlace_ || index - firstNewPlace_ >= new_.size())
    throw std::logic_error("an entity of the drawing file was never written");
  // Example: with 10 loaded entities and firstNewPlace_ 12, index 14 maps to id 12.
  const EntityId id = loadedCount_ + static_cast<EntityId>(index - firstNewPlace_);
  if (places_.at(id).first != index)
    throw std::logic_error("the drawing and its file's entities are out of step");
  const NewEntity& entity = newEntity(id);
  dxf::NewHandles handles = entity.handles();
  asAutomationCall(
      [&] { writeNewEntity(document_, app_->drawing().entity(id), entity.style, handles, bytes); });
}

std::vector<dxf::Entity> DrawingBinding::buildNew(EntityId id) {
  const NewEntity& entity = newEntity(id);
  dxf::NewHandles handles = entity.handles();
  std::vector<dxf::Entity> records;
  asAutomationCall([&] {
    records = buildEntities(document_, app_->drawing().entity(id), entity.style, handles);
  });
  return records;
}

const dxf::Document& DrawingBinding::wholeDocument() {
  if (wholeUpToDate_) return whole_;
  whole_ = document_;
  if (dxf::Entities* section = whole_.entities()) {
    std::vector<dxf::Entity> list;
    list.reserve(section->entities.size());
    for (std::size_t i = 0; i < section->entities.size(); ++i) {
      // Loaded records are unpacked and moved over; each new placeholder is replaced by all
      // records built for it, possibly several or none, so in the copy the indices past
      // firstNewPlace_ shift.
      if (i < firstNewPlace_) {
        dxf::unpackEntity(section->entities[i]);
        list.push_back(std::move(section->entities[i]));
        continue;
      }
      for (dxf::Entity& e : buildNew(loadedCount_ + static_cast<EntityId>(i - firstNewPlace_)))
        list.push_back(std::move(e));
    }
    section->entities = std::move(list);
  }
  wholeUpToDate_ = true;
  return whole_;
}

const dxf::Entity* DrawingBinding::fileEntity(EntityId id) {
  if (isNew(id)) {
    // Built records are reused while the same id is asked for and nothing has changed; forgetBuilt
    // clears builtFor_.
    if (builtFor_ != id) {
      built_ = buildNew(id);
      builtFor_ = id;
    }
    return built_.empty() ? nullptr : &built_.front();
  }
  const EntityPlace& place = places_.at(id);
  dxf::Entities* section = document_.entities();
  if (place.count == 0 || section == nullptr) return nullptr;
  dxf::Entity& e = section->entities.at(place.first);
  dxf::unpackEntity(e);
  return &e;
}

std::string DrawingBinding::styleFor(const Entity& entity) {
  return entity.isText() ? styles_.styleFor(document_, entity.text.contents) : std::string();
}

void DrawingBinding::ensureLayerOf(const std::u16string& layer) {
  if (ensuredLayer_ == layer) return;
  ensureLayer(document_, layer);
  ensuredLayer_ = layer;
}

void DrawingBinding::forgetBuilt() {
  builtFor_.reset();
  wholeUpToDate_ = false;
}

}  // namespace gw::cad::file
