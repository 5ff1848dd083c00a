// The desktop's frame on Windows: Qt has the frame from the system as soon as the window
// exists, so there is nothing published to read or wait for, as on any desktop other than X11.
#include "app/desktop_frame.h"

#include <QWidget>

namespace gw::app {

DesktopFrame::DesktopFrame(QWidget* window) : QObject(window), window_(window) {}

DesktopFrame::~DesktopFrame() = default;

std::uint32_t DesktopFrame::window() const {
  return 0;
}

void DesktopFrame::askBeforeShowing() {}

void DesktopFrame::placeInsideAt(QPoint) {}

std::optional<QPoint> DesktopFrame::insidePosition() const {
  return std::nullopt;
}

bool DesktopFrame::inNormalState() const {
  return false;
}

bool DesktopFrame::readEdges() {
  return false;
}

bool DesktopFrame::nativeEventFilter(const QByteArray&, void*, qintptr*) {
  return false;
}

}  // namespace gw::app
