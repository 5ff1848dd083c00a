// The drawing shown on the CAD program's dark background. The middle button pans, the wheel
// zooms about the cursor, a double click of the middle button or Home zooms to the drawing's
// extents. While a pick waits, a left click answers it with the point under the cursor (a
// corner shows a rubber band from its base point, a point with a base a rubber line) and
// Escape aborts it. Entities of the selection sets that exist are highlighted. Entities are
// laid out once and again only when the drawing says they changed.
#pragma once

#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "programs/cad/cad_fonts.h"
#include "programs/cad/core/open_drawing.h"
#include "programs/cad/scene.h"
#include "programs/cad/scene_builder.h"
#include "programs/common/repaint_pacer.h"
#include "standins/cad/interactive_picks.h"

namespace gw::programs::cad {

inline const QColor kBackground(33, 40, 48);
inline const QColor kHighlight(110, 170, 255);

class DrawingView : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingView(QWidget* parent = nullptr);

  // The drawing to show (nullptr for none) and the picks its clicks answer; zooms to the
  // drawing's extents.
  void showDrawing(std::shared_ptr<OpenDrawing> drawing, gw::cad::InteractivePicks* picks);

  // News from the drawing.
  void entityChanged(gw::cad::EntityId id);
  // A change waits to be painted: changes coming call after call are painted after a pause
  // (see RepaintPacer), so that painting leaves most of the time to the calls.
  bool repaintPending() const { return pacer_.pending(); }
  void selectionsChanged() { pacer_.changed(); }
  void redrawRequested() { pacer_.changed(); }
  // A pick waits (rubber band, cross cursor) or has ended.
  void pickWaiting(const gw::cad::PickRequest& request);
  void pickEnded();

  void zoomExtents();
  // Shows the rectangle `world` of the drawing as large as the view allows.
  void zoomTo(const QRectF& world);
  // Zooms by `factor` keeping the drawing point under `screen` where it is.
  void zoomAbout(QPointF screen, double factor);

  // From drawing coordinates to the widget's pixels.
  QTransform worldToScreen() const;
  QPointF toScreen(QPointF world) const { return worldToScreen().map(world); }
  QPointF toWorld(QPointF screen) const { return worldToScreen().inverted().map(screen); }
  double pixelsPerUnit() const { return scale_; }

  // What is drawn of an entity (laid out now if it was not yet); valid until the entity
  // changes or another drawing is shown.
  const EntityGraphics& graphics(gw::cad::EntityId id);
  // The box around everything drawn; the sheet of a new drawing when nothing is.
  QRectF extents();
  // Entities that a selection set holds, in drawing order.
  std::vector<gw::cad::EntityId> highlighted() const;

 signals:
  void cursorMoved(QPointF world);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // `visible`: the part of the drawing in view, in drawing units.
  void paintGraphics(QPainter& painter, const EntityGraphics& g, const QTransform& view,
                     const QRectF& visible) const;
  void paintHighlight(QPainter& painter, const EntityGraphics& g, const QTransform& view) const;
  void paintRubberBand(QPainter& painter) const;
  void fit(const QRectF& world);

  std::shared_ptr<OpenDrawing> drawing_;
  gw::cad::InteractivePicks* picks_ = nullptr;
  FontBook fonts_;
  std::unique_ptr<SceneBuilder> builder_;
  // One slot per entity; a deque, so that growing it keeps the graphics handed out in place.
  std::deque<std::optional<EntityGraphics>> cache_;
  bool tablesStale_ = false;
  std::optional<gw::cad::PickRequest> pick_;
  double scale_ = 1.0;  // pixels per drawing unit
  QPointF centre_;      // the drawing point at the widget's centre
  std::optional<QPointF> panFrom_;
  std::optional<QPointF> cursor_;
  bool fitPending_ = false;
  programs::RepaintPacer pacer_{[this] { update(); }};
};

}  // namespace gw::programs::cad
