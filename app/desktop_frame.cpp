#include "app/desktop_frame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace gw::app {

namespace {

// How long the window waits for the window manager's estimate of the frame, and for a move of
// the hidden window, before it shows anyway.
constexpr int kEstimateWaitMs = 250;
constexpr int kPlaceWaitMs = 250;

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply) {
  return {reply, &std::free};
}

std::uint32_t internAtom(xcb_connection_t* connection, const char* name) {
  auto reply = own(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

// Whether the root window lists `atom` among what the window manager supports.
bool supported(xcb_connection_t* connection, std::uint32_t root, std::uint32_t atom) {
  auto reply = own(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                       0, 1024),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == atom) return true;
  return false;
}

}  // namespace

DesktopFrame::DesktopFrame(QWidget* window) : QObject(window), window_(window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  connection_ = x11->connection();
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  extentsAtom_ = internAtom(connection_, "_NET_FRAME_EXTENTS");
  requestAtom_ = internAtom(connection_, "_NET_REQUEST_FRAME_EXTENTS");
  wmStateAtom_ = internAtom(connection_, "WM_STATE");
  requestSupported_ = supported(connection_, root_, requestAtom_);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopFrame::~DesktopFrame() {
  if (connection_ != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::uint32_t DesktopFrame::window() const {
  return static_cast<std::uint32_t>(window_->internalWinId());
}

bool DesktopFrame::readEdges() {
  if (connection_ == nullptr || window() == 0) return false;
  auto reply = own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window(), extentsAtom_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  std::optional<QMargins> edges;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
    // left, right, top, bottom
    const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    edges = QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                     static_cast<int>(e[3]));
  }
  // A window manager removes the edges when it lets go of the window (hidden in the tray); the
  // ones known stay good for its next showing.
  if (!edges || edges == edges_) return false;
  edges_ = edges;
  return true;
}

bool DesktopFrame::inNormalState() const {
  constexpr std::uint32_t kNormalState = 1;  // ICCCM
  auto reply = own(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window(), wmStateAtom_, wmStateAtom_, 0, 1),
      nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return false;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == kNormalState;
}

void DesktopFrame::askBeforeShowing() {
  if (connection_ == nullptr) return;
  window_->winId();  // the native window the question is about
  if (readEdges() || edges_ || !requestSupported_) return;
  xcb_client_message_event_t request;
  std::memset(&request, 0, sizeof request);
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window();
  request.type = requestAtom_;
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection_);
  // The window manager answers by publishing the edges on the window.
  const QDeadlineTimer deadline(kEstimateWaitMs);
  while (!readEdges() && !deadline.hasExpired()) QThread::msleep(2);
}

void DesktopFrame::placeInsideAt(QPoint topLeft) {
  if (connection_ == nullptr || window() == 0) return;
  const std::uint32_t place[] = {static_cast<std::uint32_t>(topLeft.x()),
                                 static_cast<std::uint32_t>(topLeft.y())};
  xcb_configure_window(connection_, window(), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  xcb_flush(connection_);
  // The window manager carries the move out for a window it does not manage (yet); it has to be
  // done before the window manager takes the window on, which places it where it stands then.
  const QDeadlineTimer deadline(kPlaceWaitMs);
  while (insidePosition() != topLeft && !deadline.hasExpired()) QThread::msleep(1);
}

std::optional<QPoint> DesktopFrame::insidePosition() const {
  auto onRoot = own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window(), root_, 0, 0), nullptr));
  if (onRoot) return QPoint(onRoot->dst_x, onRoot->dst_y);
  return std::nullopt;
}

bool DesktopFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  if (change->window != window()) return false;
  if (change->atom == extentsAtom_ && readEdges())
    QMetaObject::invokeMethod(this, &DesktopFrame::edgesChanged, Qt::QueuedConnection);
  if (change->atom == wmStateAtom_ && change->state == XCB_PROPERTY_NEW_VALUE && inNormalState())
    QMetaObject::invokeMethod(this, &DesktopFrame::shownNormal, Qt::QueuedConnection);
  return false;
}

}  // namespace gw::app
