#include "standins/cad/file/drawing_binding.h"

#include <algorithm>
#include <stdexcept>

#include "platform/automation_error.h"
#include "standins/cad/dxf/handle.h"
#include "standins/cad/dxf/packed_entity.h"
#include "standins/cad/file/deferred_records.h"
#include "standins/cad/file/entity_writer.h"
#include "standins/cad/file/layers.h"
#include "standins/cad/file/new_entities.h"

namespace gw::cad::file {

namespace {

// What the document refuses reaches the caller as the automation error the CAD program
// would raise; the drawing then stays as it was.
template <typename Fn>
void asAutomationCall(Fn fn) {
  try {
    fn();
  } catch (const AutomationError&) {
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(std::string("The drawing file cannot take the change: ") + e.what());
  }
}

// Whether an MTEXT's TEXT lines would come out as they are.
bool sameLines(const Entity& a, const Entity& b) {
  const TextProps& s = a.text;
  const TextProps& t = b.text;
  return a.layer == b.layer && a.color == b.color && s.contents == t.contents &&
         s.insertion == t.insertion && s.height == t.height &&
         s.referenceWidth == t.referenceWidth && s.attachment == t.attachment &&
         s.lineSpacing == t.lineSpacing && s.rotation == t.rotation;
}

// Makes the tags of an entity with the handles reserved for it when it was added.
template <typename Make>
void withHandlesFrom(dxf::Document& document, std::uint64_t first, std::uint64_t count, Make make) {
  document.replayHandlesFrom(first);
  try {
    make();
  } catch (...) {
    document.stopReplayingHandles();
    throw;
  }
  if (document.stopReplayingHandles() - first != count)
    throw std::logic_error("a waiting entity's records came out otherwise than reserved");
}

}  // namespace

DrawingBinding::DrawingBinding(std::shared_ptr<Application> app, dxf::Document document,
                               std::vector<EntityPlace> places, TextStyles styles)
    : app_(std::move(app)),
      document_(std::move(document)),
      places_(std::move(places)),
      styles_(std::move(styles)) {
  Drawing& drawing = app_->drawing();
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
    if (id != places_.size()) throw std::logic_error("the drawing skipped an entity");
    if (canDeferRecords(document_, entity)) {
      addWaiting(id, entity);
      return;
    }
    std::vector<dxf::Entity> records = buildEntities(document_, entity, styleFor(entity));
    ensureLayerOf(entity.layer);
    if (!records.empty())
      entity.handle = std::string(records.front().handle());
    else if (document_.usesHandles())
      entity.handle = document_.newHandle();  // an R12 MTEXT without lines keeps one all the same
    const dxf::Entities* section = document_.entities();
    EntityPlace place = EntityPlace::of(section ? section->entities.size() : 0, records.size());
    for (dxf::Entity& r : records) document_.appendEntity(std::move(r));
    places_.push_back(place);
  });
}

void DrawingBinding::editing(EntityId id, const Entity& before, const Entity& after) {
  asAutomationCall([&] {
    if (after.kind == EntityKind::MText && !dxf::hasSubclassMarkers(document_.version())) {
      if (!sameLines(before, after)) rebuildTextLines(id, after);
      return;
    }
    if (Waiting* waiting = findWaiting(id)) {
      if (changeKeepsDeferredRecords(document_, before, after)) {
        if (after.layer != before.layer) ensureLayerOf(after.layer);
        return;
      }
      writeWaiting(*waiting, before);
    }
    const EntityPlace& place = places_.at(id);
    if (place.count == 0) return;
    std::vector<dxf::Entity>& list = document_.entities()->entities;
    dxf::unpackEntity(list.at(place.first));
    // Changed on a copy, so that a refusal half-way leaves the document as it was.
    dxf::Entity changed = list.at(place.first);
    writeChange(document_, changed, before, after);
    if (after.layer != before.layer) ensureLayerOf(after.layer);
    list[place.first] = std::move(changed);
  });
}

void DrawingBinding::writeOut() {
  const Drawing& drawing = app_->drawing();
  // By index: the list is emptied once the last one is written.
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    Waiting& waiting = waiting_[i];
    if (!waiting.written)
      asAutomationCall([&] { writeWaiting(waiting, drawing.entity(waiting.id)); });
  }
}

void DrawingBinding::unpackAll() {
  if (dxf::Entities* section = document_.entities()) {
    for (dxf::Entity& e : section->entities) dxf::unpackEntity(e);
  }
}

const dxf::Entity* DrawingBinding::fileEntity(EntityId id) {
  const EntityPlace& place = places_.at(id);
  dxf::Entities* section = document_.entities();
  if (place.count == 0 || section == nullptr) return nullptr;
  dxf::Entity& e = section->entities.at(place.first);
  dxf::unpackEntity(e);
  return &e;
}

void DrawingBinding::addWaiting(EntityId id, Entity& entity) {
  // Style, handles and layer are settled in the order of an entity written at once, so that
  // the tables and the handles come out the same.
  Waiting waiting{id, false, 0, deferredHandleCount(document_, entity), styleFor(entity)};
  waiting.firstHandle = document_.reserveHandles(waiting.handleCount);
  ensureLayerOf(entity.layer);
  if (waiting.handleCount > 0) entity.handle = dxf::formatHandle(waiting.firstHandle);
  // Its place holds an empty entity until the records are made.
  const dxf::Entities* section = document_.entities();
  EntityPlace place = EntityPlace::of(section ? section->entities.size() : 0, 1);
  document_.appendEntity(dxf::Entity{});
  if (waiting_.empty()) {
    firstWaiting_ = id;
    waitingAt_.clear();
  }
  waitingAt_.resize(std::size_t{id - firstWaiting_} + 1, 0);
  waiting_.push_back(std::move(waiting));
  waitingAt_.back() = static_cast<std::uint32_t>(waiting_.size());
  ++waitingCount_;
  places_.push_back(place);
}

DrawingBinding::Waiting* DrawingBinding::findWaiting(EntityId id) {
  if (waitingCount_ == 0 || id < firstWaiting_ || id - firstWaiting_ >= waitingAt_.size())
    return nullptr;
  const std::uint32_t at = waitingAt_[id - firstWaiting_];
  if (at == 0 || waiting_[at - 1].written) return nullptr;
  return &waiting_[at - 1];
}

void DrawingBinding::writeWaiting(Waiting& waiting, const Entity& state) {
  const EntityId id = waiting.id;
  std::vector<dxf::Entity> records;
  withHandlesFrom(document_, waiting.firstHandle, waiting.handleCount, [&] {
    // Written straight into the bytes the document keeps: nobody looks into its records
    // unless it changes again, which unpacks it.
    records = buildEntities(document_, state, waiting.style, dxf::NewEntityForm::Packed);
  });
  if (records.size() != 1)
    throw std::logic_error("a waiting entity's records came out otherwise than reserved");
  document_.entities()->entities.at(places_.at(id).first) = std::move(records.front());
  waiting.written = true;
  waiting.style = std::string();
  if (--waitingCount_ == 0) {
    waiting_.clear();
    waitingAt_.clear();
  }
}

void DrawingBinding::writeEntity(std::size_t index, std::string& bytes) {
  // A file is written in the order of its list, which the waiting entities' places follow as
  // their ids do: the one after the last written is looked at first.
  std::size_t at = nextToWrite_;
  if (at >= waiting_.size() || places_[waiting_[at].id].first != index) {
    at = static_cast<std::size_t>(
        std::lower_bound(waiting_.begin(), waiting_.end(), index,
                         [&](const Waiting& w, std::size_t i) { return places_[w.id].first < i; }) -
        waiting_.begin());
  }
  if (at == waiting_.size() || waiting_[at].written || places_[waiting_[at].id].first != index)
    throw std::logic_error("an entity of the drawing file was never written");
  nextToWrite_ = at + 1;
  const Waiting& waiting = waiting_[at];
  const Entity& state = app_->drawing().entity(waiting.id);
  asAutomationCall([&] {
    withHandlesFrom(document_, waiting.firstHandle, waiting.handleCount,
                    [&] { writeNewEntity(document_, state, waiting.style, bytes); });
  });
}

std::string DrawingBinding::styleFor(const Entity& entity) {
  return entity.isText() ? styles_.styleFor(document_, entity.text.contents) : std::string();
}

void DrawingBinding::rebuildTextLines(EntityId id, const Entity& after) {
  std::vector<dxf::Entity> records = buildEntities(document_, after, styleFor(after));
  keepHandle(records, after.handle);
  ensureLayerOf(after.layer);
  EntityPlace& place = places_.at(id);
  const std::size_t oldCount = place.count;
  // Every place still fits once the lines are replaced (checked before anything changes).
  const std::size_t listSize = document_.entities() ? document_.entities()->entities.size() : 0;
  const EntityPlace rebuilt = EntityPlace::of(place.first, records.size());
  (void)EntityPlace::of(listSize - oldCount + records.size(), 0);
  if (document_.entities() == nullptr) {
    // No section yet, so no entity came before: the lines open it.
    for (dxf::Entity& r : records) document_.appendEntity(std::move(r));
  } else {
    std::vector<dxf::Entity>& list = document_.entities()->entities;
    auto at = list.begin() + static_cast<std::ptrdiff_t>(place.first);
    at = list.erase(at, at + static_cast<std::ptrdiff_t>(oldCount));
    list.insert(at, std::make_move_iterator(records.begin()),
                std::make_move_iterator(records.end()));
  }
  place = rebuilt;
  for (std::size_t later = std::size_t{id} + 1; later < places_.size(); ++later) {
    places_[later].first =
        static_cast<std::uint32_t>(places_[later].first - oldCount + place.count);
  }
}

void DrawingBinding::ensureLayerOf(const std::u16string& layer) {
  if (ensuredLayer_ == layer) return;
  ensureLayer(document_, layer);
  ensuredLayer_ = layer;
}

void DrawingBinding::keepHandle(std::vector<dxf::Entity>& records, const std::string& handle) {
  if (records.empty() || handle.empty() || !document_.usesHandles()) return;
  if (dxf::Tag* h = records.front().main.find(5)) h->setValue(handle);
}

}  // namespace gw::cad::file
