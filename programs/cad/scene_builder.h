// What the view draws of each entity of an open drawing: polylines and lines with their
// widths, arcs, circles, ellipses, points, solids and faces, TEXT and MTEXT in real fonts, in
// the entity's colour (by layer: the layer's; by block: white) from the index palette.
// Entities on layers that are off or frozen draw nothing; so do kinds the view does not know.
#pragma once

#include <QColor>
#include <optional>

#include "programs/cad/cad_fonts.h"
#include "programs/cad/core/drawing_tables.h"
#include "programs/cad/core/open_drawing.h"
#include "programs/cad/scene.h"
#include "programs/cad/text_layout.h"

namespace gw::programs::cad {

class SceneBuilder {
 public:
  SceneBuilder(const OpenDrawing& drawing, FontBook& fonts);

  EntityGraphics build(gw::cad::EntityId id);

  // Reads the layer and style tables again when the drawing's file has more or fewer of
  // them than when they were last read (automation adds layers and styles as it needs them).
  void refreshTables();

 private:
  QColor colourOf(const gw::cad::Entity& entity, const LayerLook& layer) const;
  void addPolyline(const gw::cad::Entity& entity, const QColor& colour, EntityGraphics& out) const;
  void addOther(const gw::cad::dxf::Record& record, const QColor& colour,
                EntityGraphics& out) const;

  const OpenDrawing& drawing_;
  FontBook& fonts_;
  TextLayout text_;
  DrawingTables tables_;
  std::optional<std::size_t> tableRecords_;  // how many records the tables had when read
};

}  // namespace gw::programs::cad
