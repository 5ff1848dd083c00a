// Keeps a DXF document in step with the stand-in's drawing: it listens to the drawing and
// writes every new entity and every change into the document. Each drawing entity is linked
// to its place in the document's ENTITIES section; positions stay valid as entities are only
// ever appended (or, for an R12 MTEXT's lines, replaced in place).
//
// An entity new to an R13-or-later drawing is not written at once: its handles are given out
// and its place is kept, and its tags are written from the drawing's entity, straight into the
// bytes of a packed entity (dxf/packed_entity.h), when the document is next needed (writeOut),
// as long as the changes made to it come out the same that way as written one by one onto the
// records made when it was added. Any other change writes the records first and then the
// change, so what is saved never depends on when it was written. A file being written takes
// the tags of the entities still waiting straight into its bytes (writeEntity), and they go on
// waiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standins/cad/application.h"
#include "standins/cad/drawing_listener.h"
#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/file/entity_place.h"
#include "standins/cad/file/text_styles.h"

namespace gw::cad::file {

class DrawingBinding final : public DrawingListener, public dxf::PendingEntities {
 public:
  // `places` gives, for each entity the drawing already holds, its place in the document.
  // Registers with the application's drawing, which must have no other listener.
  DrawingBinding(std::shared_ptr<Application> app, dxf::Document document,
                 std::vector<EntityPlace> places, TextStyles styles);
  ~DrawingBinding() override;
  DrawingBinding(const DrawingBinding&) = delete;
  DrawingBinding& operator=(const DrawingBinding&) = delete;

  void adding(EntityId id, Entity& entity) override;
  void editing(EntityId id, const Entity& before, const Entity& after) override;

  // Writes the entities still waiting into the document.
  void writeOut();
  // The tags of the waiting entity whose place in ENTITIES is `index`, for the document being
  // written with this binding as its pending entities (dxf/document_writer.h).
  void writeEntity(std::size_t index, std::string& bytes) override;
  // Reads back the entities kept as their file bytes (dxf/packed_entity.h); the one behind a
  // drawing entity (nullptr for an R12 MTEXT without lines).
  void unpackAll();
  const dxf::Entity* fileEntity(EntityId id);
  // The document as it stands; call writeOut first for every entity in it.
  const dxf::Document& document() const { return document_; }
  Application& application() const { return *app_; }
  const EntityPlace& place(EntityId id) const { return places_.at(id); }

 private:
  // An entity whose records are yet to be made: its handles and its text style.
  struct Waiting {
    EntityId id = 0;
    bool written = false;  // its records made since
    std::uint64_t firstHandle = 0;
    std::uint64_t handleCount = 0;
    std::string style;
  };

  std::string styleFor(const Entity& entity);
  void addWaiting(EntityId id, Entity& entity);
  // The entity's entry among those waiting; nullptr when its records are made.
  Waiting* findWaiting(EntityId id);
  // Makes the records of a waiting entity, as it is in `state`, in its place.
  void writeWaiting(Waiting& waiting, const Entity& state);
  // R12: an MTEXT's TEXT lines made anew in place of the old ones.
  void rebuildTextLines(EntityId id, const Entity& after);
  // The layer in the document's LAYER table (see layers.h). Nothing else changes that table
  // and layers are never taken out of it, so the layer last seen to be there is there still.
  void ensureLayerOf(const std::u16string& layer);
  // Gives the first of new records the drawing entity's handle.
  void keepHandle(std::vector<dxf::Entity>& records, const std::string& handle);

  std::shared_ptr<Application> app_;
  dxf::Document document_;
  std::vector<EntityPlace> places_;
  TextStyles styles_;
  // In the order the entities were added, which is the order of their ids; entries stay,
  // marked written, until none is left waiting.
  std::vector<Waiting> waiting_;
  std::size_t waitingCount_ = 0;
  // For each entity from the first in the list on: 1 + its place in the list, 0 for none.
  std::vector<std::uint32_t> waitingAt_;
  EntityId firstWaiting_ = 0;
  // The entry of waiting_ a file being written most likely asks for next (see writeEntity).
  std::size_t nextToWrite_ = 0;
  std::optional<std::u16string> ensuredLayer_;
};

}  // namespace gw::cad::file
