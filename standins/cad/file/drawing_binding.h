// Keeps a DXF document in step with the stand-in's drawing: it listens to the drawing and
// brings every new entity and every change into the document. Each drawing entity is linked
// to its place in the document's ENTITIES section; places stay valid as entities are only ever
// appended.
//
// An entity read from the file takes each change into its records, tag by tag (entity_writer.h).
// An entity new to the drawing keeps a place in ENTITIES, its handles and its text style, settled
// when it is added; its records are made from the drawing's entity as it is when the document is
// written (writeEntity), so a change of it is only checked (new_entities.h) and noted.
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
#include "standins/cad/dxf/entity_builder.h"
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

  // The tags of the new entity whose place in ENTITIES is `index`, for the document being
  // written with this binding as its pending entities (dxf/document_writer.h).
  void writeEntity(std::size_t index, std::string& bytes) override;

  // The document with its header and tables as they stand and a place kept for each new entity:
  // what is written with this binding as its pending entities.
  const dxf::Document& document() const { return document_; }
  // A copy of the document with every entity as records, new ones made as they stand; the same
  // object on every call, brought up to date.
  const dxf::Document& wholeDocument();
  // The file's entity behind a drawing entity; nullptr for an R12 MTEXT without lines. The
  // records of a new entity hold until the next call or change.
  const dxf::Entity* fileEntity(EntityId id);
  Application& application() const { return *app_; }

 private:
  // What a new entity's records are made with, settled when it is added: its handles (the
  // first is the entity's, the others its further records') and its text style.
  struct NewEntity {
    std::uint64_t handle = 0;
    std::uint64_t restFirst = 0;
    std::uint64_t restCount = 0;
    std::string style;

    dxf::NewHandles handles() const { return dxf::NewHandles(handle, restFirst, restCount); }
  };

  bool isNew(EntityId id) const { return id >= loadedCount_; }
  NewEntity& newEntity(EntityId id) { return new_.at(id - loadedCount_); }
  // The records of a new entity as the drawing holds it now.
  std::vector<dxf::Entity> buildNew(EntityId id);
  void editLoaded(EntityId id, const Entity& before, const Entity& after);
  void editNew(EntityId id, const Entity& before, const Entity& after);
  std::string styleFor(const Entity& entity);
  // The layer in the document's LAYER table (see layers.h). Nothing else changes that table
  // and layers are never taken out of it, so the layer last seen to be there is there still.
  void ensureLayerOf(const std::u16string& layer);
  // What was made from the entities as they were.
  void forgetBuilt();

  std::shared_ptr<Application> app_;
  dxf::Document document_;
  std::vector<EntityPlace> places_;
  TextStyles styles_;
  // The entities read from the file come first; the new ones follow, one place each from
  // firstNewPlace_ on, in the order of their ids.
  EntityId loadedCount_ = 0;
  std::size_t firstNewPlace_ = 0;
  std::vector<NewEntity> new_;
  std::optional<std::u16string> ensuredLayer_;
  std::optional<EntityId> builtFor_;
  std::vector<dxf::Entity> built_;
  dxf::Document whole_;
  bool wholeUpToDate_ = false;
};

}  // namespace gw::cad::file
