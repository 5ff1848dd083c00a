// The frame the desktop draws around the main window, as an X11 window manager publishes it
// (_NET_FRAME_EXTENTS). Qt learns a window's frame only from a later move of the window, and
// keeps what it learnt until the next one; the main window's outer size is fixed, so its inside
// is sized from the edges published here as soon as they are known.
#pragma once

#include <cstdint>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>

class QWidget;
struct xcb_connection_t;

namespace gw::app {

class DesktopFrame : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // Watches `window`, a top-level widget; on a desktop other than X11 it knows nothing.
  explicit DesktopFrame(QWidget* window);
  ~DesktopFrame() override;

  // The frame's left, top, right and bottom edges as last published; nothing while unknown.
  std::optional<QMargins> edges() const { return edges_; }

  // Before the window is first shown: asks the window manager which frame it is going to draw,
  // and waits a moment for the answer, so that the window appears at its size at once.
  void askBeforeShowing();

  // Just before the window is shown (first, or again from the tray): puts its inside at `topLeft`
  // on the desktop and waits a moment until it stands there. The window manager takes a window
  // on where it stands at that time: a window made before it had its place, or one let go of by
  // the window manager (hidden in the tray) where its frame last stood, while the moves the window
  // made meanwhile may have reached the window manager too late to count.
  void placeInsideAt(QPoint topLeft);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // The published edges changed; sent through the event loop, never from inside the filter.
  void edgesChanged();
  // The window manager shows the window in its normal state (again): after the user brought
  // it back from the window list, say. Qt misses that now and then for a window it minimised
  // itself. Sent through the event loop.
  void shownNormal();

 private:
  // Where the window's inside stands on the screen now, as the X server has it.
  std::optional<QPoint> insidePosition() const;
  // Reads the published edges; true when they differ from the ones known before.
  bool readEdges();
  // The window's ICCCM state is NormalState.
  bool inNormalState() const;
  std::uint32_t window() const;

  QWidget* window_;
  std::optional<QMargins> edges_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t extentsAtom_ = 0;
  std::uint32_t requestAtom_ = 0;
  std::uint32_t wmStateAtom_ = 0;
  std::uint32_t root_ = 0;
  bool requestSupported_ = false;
};

}  // namespace gw::app
