/*
 * Shows one open drawing. A SceneBuilder lays each entity out on demand into EntityGraphics, kept
 * in one cache slot per entity, and paintEvent walks every entity id in order, painting those
 * whose bounds meet the view, then the highlight of selection-set members, then the rubber band of
 * a waiting pick. scale_ and centre_ define the one world-to-screen transform that painting,
 * picking, panning and zooming all share. entityChanged empties one slot so that graphics()
 * rebuilds it on the next paint, and showDrawing drops the whole cache and the builder. Mouse and
 * key events change only the view state, or answer and abort picks through picks_.
 */
#include "programs/cad/drawing_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>

namespace gw::programs::cad {

namespace {

// The sheet a new drawing shows: A3 landscape in millimetres.
const QRectF kNewSheet(0.0, 0.0, 420.0, 297.0);
// Texts smaller than this on screen are not drawn, nor those so large that no part of a
// character could be told on the screen.
constexpr double kSmallestTextPixels = 1.0;
constexpr double kLargestTextPixels = 1e5;
// How much one notch of the wheel zooms.
constexpr double kWheelStep = 1.25;
// The share of the view that fit leaves empty on each side; 0.05 leaves 90% of the width and
// height for the drawing.
constexpr double kFitMargin = 0.05;

// A cosmetic pen's width is in screen pixels and ignores the painter's transform, so these lines
// keep their thickness at any zoom.
QPen cosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine, double width = 1.0) {
  QPen pen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DrawingView"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

void DrawingView::showDrawing(std::shared_ptr<OpenDrawing> drawing,
                              gw::cad::InteractivePicks* picks) {
  drawing_ = std::move(drawing);
  picks_ = picks;
  // Graphics of the previous drawing are dropped before any is built for the new one, so
  // references handed out earlier are no longer valid.
  cache_.clear();
  // The builder holds a reference to *drawing_, so it is made again with each drawing; with no
  // drawing, graphics() returns an empty result.
  builder_ = drawing_ ? std::make_unique<SceneBuilder>(*drawing_, fonts_) : nullptr;
  zoomExtents();
  update();
}

void DrawingView::entityChanged(gw::cad::EntityId id) {
  // An id past the end grows the cache; resetting the slot makes graphics() build it again, and
  // tablesStale_ makes that call refresh the builder's tables first.
  if (id >= cache_.size()) cache_.resize(id + 1);
  cache_[id].reset();
  tablesStale_ = true;
  pacer_.changed();
}

void DrawingView::pickWaiting(const gw::cad::PickRequest& request) {
  pick_ = request;
  setCursor(Qt::CrossCursor);
  update();
}

void DrawingView::pickEnded() {
  pick_.reset();
  unsetCursor();
  update();
}

const EntityGraphics& DrawingView::graphics(gw::cad::EntityId id) {
  static const EntityGraphics kNothing;
  if (!builder_) return kNothing;
  if (tablesStale_) {
    builder_->refreshTables();
    tablesStale_ = false;
  }
  // A deque keeps earlier slots at the same address when it grows, so references returned before
  // stay valid.
  if (id >= cache_.size()) cache_.resize(id + 1);
  std::optional<EntityGraphics>& slot = cache_[id];
  if (!slot) {
    // A build that throws is logged and cached as empty graphics, so it is not tried again on
    // every paint; only entityChanged clears the slot.
    try {
      slot = builder_->build(id);
    } catch (const std::exception& e) {
      // What cannot be laid out is left out; the drawing itself stays as it is.
      std::fprintf(stderr, "gridwell-cad: entity %u is not drawn: %s\n", id, e.what());
      slot = EntityGraphics{};
    }
  }
  return *slot;
}

QRectF DrawingView::extents() {
  QRectF box;
  if (drawing_) {
    const std::size_t n = drawing_->application()->drawing().size();
    for (gw::cad::EntityId id = 0; id < n; ++id) {
      const EntityGraphics& g = graphics(id);
      // QRectF's |= ignores a null rectangle, so bounds with zero width and height, such as a lone
      // dot's, are widened to a tiny box to count.
      if (!g.empty())
        box |= g.bounds.isNull() ? QRectF(g.bounds.topLeft(), QSizeF(1e-9, 1e-9)) : g.bounds;
    }
  }
  // A drawing with nothing drawn falls back to the A3 sheet, so fit still gets a real area.
  return box.isNull() ? kNewSheet : box;
}

std::vector<gw::cad::EntityId> DrawingView::highlighted() const {
  std::vector<gw::cad::EntityId> ids;
  if (!drawing_) return ids;
  // One flag per entity merges the sets, so an id held by several highlighted sets is returned
  // once, in ascending order; ids past the drawing's size are ignored.
  std::vector<bool> seen(drawing_->application()->drawing().size(), false);
  for (const auto& set : drawing_->application()->document()->selectionSets()->sets()) {
    if (!set->highlighted()) continue;
    for (gw::cad::EntityId id : set->items())
      if (id < seen.size()) seen[id] = true;
  }
  for (gw::cad::EntityId id = 0; id < seen.size(); ++id)
    if (seen[id]) ids.push_back(id);
  return ids;
}

QTransform DrawingView::worldToScreen() const {
  // Scales by scale_, flips y (drawing y up, widget y down) and shifts centre_ to the widget's
  // middle. Example: scale_ 2, centre_ (10,5), widget 200x100: world (10,5) maps to (2·10 + 100 −
  // 20, −2·5 + 50 + 10) = (100,50).
  return QTransform(scale_, 0.0, 0.0, -scale_, width() / 2.0 - centre_.x() * scale_,
                    height() / 2.0 + centre_.y() * scale_);
}

void DrawingView::fit(const QRectF& world) {
  // Sizes are clamped to 1e-9 so a flat or empty rectangle does not divide by zero.
  const double w = std::max(world.width(), 1e-9);
  const double h = std::max(world.height(), 1e-9);
  const double room = 1.0 - 2.0 * kFitMargin;
  // The smaller of the two scales fits the whole rectangle. Example: a 420x297 sheet in an 800x600
  // widget: room 0.9, min(720/420, 540/297) = min(1.714, 1.818) = 1.714 pixels per unit.
  scale_ = std::min(width() * room / w, height() * room / h);
  // A widget of zero size gives a scale of 0 and a huge rectangle one that may not be finite; 1.0
  // keeps the transform invertible.
  if (!std::isfinite(scale_) || scale_ <= 0.0) scale_ = 1.0;
  centre_ = world.center();
}

void DrawingView::zoomExtents() {
  fit(extents());
  // Until the widget has its size, fit again when it gets one.
  fitPending_ = !isVisible();
  update();
}

void DrawingView::zoomTo(const QRectF& world) {
  // normalized() gives a rectangle set from any corner a positive width and height before it is
  // measured.
  fit(world.normalized());
  update();
}

void DrawingView::zoomAbout(QPointF screen, double factor) {
  // The point is read before scale_ changes and again after; the difference is how far it drifted.
  const QPointF fixed = toWorld(screen);
  scale_ *= factor;
  // Keep `fixed` under `screen`.
  centre_ += fixed - toWorld(screen);
  update();
}

void DrawingView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fit left pending by zoomExtents while the widget was hidden is done on its first resize,
  // when width() and height() are real.
  if (fitPending_) {
    fit(extents());
    fitPending_ = false;
  }
}

void DrawingView::paintEvent(QPaintEvent*) {
  const programs::RepaintPacer::Paint timing(pacer_);
  QPainter painter(this);
  // The widget is marked opaque, so every paint must fill the whole background itself.
  painter.fillRect(rect(), kBackground);
  if (!drawing_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QTransform view = worldToScreen();
  // The widget's rectangle in drawing units, used to pass over entities and pieces of text out of
  // view.
  const QRectF visible = view.inverted().mapRect(QRectF(rect()));
  const std::size_t n = drawing_->application()->drawing().size();
  for (gw::cad::EntityId id = 0; id < n; ++id) {
    const EntityGraphics& g = graphics(id);
    if (g.empty()) continue;
    // Growing by 1e-9 lets a box with zero width or height, such as a horizontal line's, still
    // intersect the visible area.
    const QRectF box = g.bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    if (!box.intersects(visible)) continue;
    paintGraphics(painter, g, view, visible);
  }
  // Highlights come after all entities so that they lie on top, and the rubber band comes last of
  // all.
  for (gw::cad::EntityId id : highlighted()) paintHighlight(painter, graphics(id), view);
  paintRubberBand(painter);
}

void DrawingView::paintGraphics(QPainter& painter, const EntityGraphics& g, const QTransform& view,
                                const QRectF& visible) const {
  painter.setTransform(view);
  for (const Fill& f : g.fills) painter.fillPath(f.area, f.colour);
  for (const Stroke& s : g.strokes) {
    QPen pen = cosmeticPen(s.colour);
    // A stroke is drawn to scale only when it is wider than one pixel on screen. Example: width
    // 0.5 at scale 4 is 2 pixels, so a 0.5-unit pen is used; a width of 0 always stays one pixel.
    if (s.width * scale_ > 1.0) {
      pen.setCosmetic(false);
      pen.setWidthF(s.width);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(s.path);
  }
  for (const PlacedText& t : g.texts) {
    const double pixels = t.height * scale_;
    if (pixels < kSmallestTextPixels || pixels > kLargestTextPixels) continue;
    if (!t.bounds.intersects(visible)) continue;  // a piece of a long text out of view
    // toWorld takes the font's pixels to drawing units, and view takes those to the screen, so the
    // text is drawn at the font's origin.
    painter.setTransform(t.toWorld * view);
    painter.setPen(t.colour);
    painter.setFont(t.font);
    painter.drawText(QPointF(0.0, 0.0), t.text);
  }
  // Dots are mapped to the screen by hand with no transform, so each is a 2-pixel point whatever
  // the zoom.
  painter.resetTransform();
  for (const Dot& d : g.dots) {
    painter.setPen(cosmeticPen(d.colour, Qt::SolidLine, 2.0));
    painter.drawPoint(view.map(d.at));
  }
}

void DrawingView::paintHighlight(QPainter& painter, const EntityGraphics& g,
                                 const QTransform& view) const {
  painter.setTransform(view);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(cosmeticPen(kHighlight, Qt::DashLine, 2.0));
  for (const Stroke& s : g.strokes) painter.drawPath(s.path);
  // Fill outlines are traced so that filled areas show the dashed mark too.
  for (const Fill& f : g.fills) painter.drawPath(f.area);
  // A text is marked by a frame around it.
  if (!g.texts.empty()) painter.drawRect(g.bounds);
  painter.resetTransform();
}

void DrawingView::paintRubberBand(QPainter& painter) const {
  // A band is drawn only for a pick with a base point, and only while the cursor is over the
  // widget.
  if (!pick_ || !pick_->base || !cursor_) return;
  // Crisp on whole pixels, like the cursor it follows.
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(cosmeticPen(Qt::white));
  painter.setBrush(Qt::NoBrush);
  const QPoint base = toScreen(QPointF(pick_->base->x, pick_->base->y)).toPoint();
  const QPoint cursor = cursor_->toPoint();
  // A corner pick draws the rectangle spanned by base and cursor; any other pick draws a straight
  // line.
  if (pick_->kind == gw::cad::PickRequest::Kind::Corner) {
    const QPoint across(cursor.x(), base.y());
    const QPoint down(base.x(), cursor.y());
    painter.drawPolyline(QPolygon({base, across, cursor, down, base}));
  } else {
    painter.drawLine(base, cursor);
  }
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    // A middle press starts a pan; mouseMoveEvent then shifts centre_ by the cursor's motion until
    // the release.
    panFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  // A left click answers a waiting pick with the drawing point under the cursor, at z 0.
  if (event->button() == Qt::LeftButton && pick_ && picks_) {
    const QPointF p = toWorld(event->position());
    picks_->answer({p.x(), p.y(), 0.0});
    return;
  }
  QWidget::mousePressEvent(event);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  cursor_ = event->position();
  if (panFrom_) {
    const QPointF moved = event->position() - *panFrom_;
    // Screen motion is divided by scale_ to get drawing units, with y negated because screen y
    // runs down. Example: dragging 10 pixels right at scale 2 moves centre_ 5 units left, so the
    // drawing follows the cursor.
    centre_ -= QPointF(moved.x() / scale_, -moved.y() / scale_);
    // Each move is measured from the previous one, not from the press.
    panFrom_ = event->position();
    update();
  } else if (pick_) {
    // Without a pan, only a waiting pick needs a repaint, for its rubber band.
    update();
  }
  emit cursorMoved(toWorld(event->position()));
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && panFrom_) {
    panFrom_.reset();
    // When a pan ends, the cross cursor comes back if a pick still waits.
    if (pick_)
      setCursor(Qt::CrossCursor);
    else
      unsetCursor();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    zoomExtents();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  // angleDelta is in eighths of a degree and 120 is one notch. Example: two notches give 1.25² =
  // 1.5625; notches the other way give a negative power and zoom out.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0.0) zoomAbout(event->position(), std::pow(kWheelStep, notches));
  event->accept();
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
  // Escape aborts only while picks_ reports a waiting pick; otherwise the key goes to the base
  // class.
  if (event->key() == Qt::Key_Escape && picks_ && picks_->waiting()) {
    picks_->abort();
    return;
  }
  if (event->key() == Qt::Key_Home) {
    zoomExtents();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DrawingView::leaveEvent(QEvent* event) {
  // With no cursor the rubber band is not drawn, so a waiting pick repaints to remove it.
  cursor_.reset();
  if (pick_) update();
  QWidget::leaveEvent(event);
}

}  // namespace gw::programs::cad
