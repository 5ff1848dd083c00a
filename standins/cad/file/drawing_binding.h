// Keeps a DXF document in step with the stand-in's drawing: it listens to the drawing and
// writes every new entity and every change into the document as it happens. Each drawing
// entity is linked to its place in the document's ENTITIES section; positions stay valid as
// entities are only ever appended (or, for an R12 MTEXT's lines, replaced in place).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "standins/cad/application.h"
#include "standins/cad/drawing_listener.h"
#include "standins/cad/dxf/document.h"
#include "standins/cad/file/entity_place.h"
#include "standins/cad/file/text_styles.h"

namespace gw::cad::file {

class DrawingBinding final : public DrawingListener {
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

  const dxf::Document& document() const { return document_; }
  Application& application() const { return *app_; }
  const EntityPlace& place(EntityId id) const { return places_.at(id); }

 private:
  std::string styleFor(const Entity& entity);
  // R12: an MTEXT's TEXT lines made anew in place of the old ones.
  void rebuildTextLines(EntityId id, const Entity& after);
  // Gives the first of new records the drawing entity's handle.
  void keepHandle(std::vector<dxf::Entity>& records, const std::string& handle);

  std::shared_ptr<Application> app_;
  dxf::Document document_;
  std::vector<EntityPlace> places_;
  TextStyles styles_;
};

}  // namespace gw::cad::file
