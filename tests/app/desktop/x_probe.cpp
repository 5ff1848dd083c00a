/*
 * Inspects an X display through its own XCB connection, which the constructor opens and the
 * destructor closes; every query needs that connection, so callers check connected() first. Each
 * query sends a request, waits for its reply and wraps it in Owned so it is freed with std::free
 * on every return path; a missing reply reads as "no" or empty. Property reads go through
 * cardinals, which accepts only 32-bit data of the requested type, and atoms are interned by name
 * on each use. Requests to the window manager are client messages sent to the root window and
 * flushed at once.
 */
#include "tests/app/desktop/x_probe.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace gw::testing {

namespace {

// XCB replies are allocated with malloc and must be released with free; this alias and own() tie
// that release to scope, and a null reply gives an empty pointer.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kNormalState = 1;

}  // namespace

XProbe::XProbe(const std::string& display) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
  // xcb_connect returns a connection object even when it fails, and that object still has to be
  // disconnected; connection_ then stays null and root_ stays 0.
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // Advances to the screen number xcb_connect parsed from the display name, stopping early if the
  // setup lists fewer screens.
  for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
}

XProbe::~XProbe() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

std::uint32_t XProbe::atom(const char* name) {
  // only_if_exists is 0, so the server creates the atom when the name is new; a failed reply gives
  // XCB_ATOM_NONE.
  auto reply = own(xcb_intern_atom_reply(
      connection_,
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

std::optional<std::vector<std::uint32_t>> XProbe::cardinals(std::uint32_t window,
                                                            const char* property,
                                                            std::uint32_t type) {
  auto reply = own(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 64), nullptr));
  // A missing property replies with type NONE and format 0, so it fails here just like a property
  // of another type or width.
  if (!reply || reply->format != 32 || reply->type != type) return std::nullopt;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // Converts bytes to 32-bit values: a 16-byte _NET_FRAME_EXTENTS reply gives 4.
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::vector<std::uint32_t>(values, values + count);
}

bool XProbe::hasWindowManager() {
  auto check = cardinals(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  // The property holds the id of the window manager's check window; an absent property or 0 means
  // none.
  return check && !check->empty() && check->front() != XCB_WINDOW_NONE;
}

bool XProbe::hasTray() {
  auto reply = own(xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, atom("_NET_SYSTEM_TRAY_S0")), nullptr));
  return reply && reply->owner != XCB_WINDOW_NONE;
}

std::string XProbe::caption(std::uint32_t window) {
  // Both pairs are built before the loop, so UTF8_STRING is interned even when WM_NAME ends up
  // being used; the first property found with its expected type and 8-bit format wins, and up to
  // 4096 bytes of it are read.
  for (auto [property, type] : {std::pair{"_NET_WM_NAME", atom("UTF8_STRING")},
                                std::pair{"WM_NAME", std::uint32_t{XCB_ATOM_STRING}}}) {
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 1024),
        nullptr));
    if (reply && reply->type == type && reply->format == 8) {
      const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
      return std::string(text,
                         static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
  }
  return {};
}

int XProbe::wmState(std::uint32_t window) {
  const std::uint32_t wmStateAtom = atom("WM_STATE");
  // WM_STATE is typed with its own atom, so the type requested is the WM_STATE atom.
  auto state = cardinals(window, "WM_STATE", wmStateAtom);
  return state && !state->empty() ? static_cast<int>(state->front()) : -1;
}

bool XProbe::isShownWithFrame(std::uint32_t window) {
  auto attributes = own(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr));
  // Viewable means the window is mapped and so are all its ancestors, including any frame that
  // holds it.
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
  if (wmState(window) != static_cast<int>(kNormalState)) return false;
  auto extents = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  return extents && extents->size() == 4;
}

bool XProbe::isWithdrawn(std::uint32_t window) {
  auto attributes = own(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED) return false;
  const int state = wmState(window);
  // State 0 or -1 passes; a window still recorded as normal or iconic is not withdrawn.
  if (state == static_cast<int>(kNormalState) || state == static_cast<int>(kIconicState))
    return false;
  auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
  // A parent other than root_ means the window still sits inside another window such as a frame.
  return tree && tree->parent == root_;
}

std::optional<QRect> XProbe::outerGeometry(std::uint32_t window) {
  if (!isShownWithFrame(window)) return std::nullopt;
  auto extents = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  auto geometry =
      own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  auto onRoot = own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
  if (!geometry || !onRoot || !extents) return std::nullopt;
  // left, right, top, bottom
  const auto& e = *extents;
  // Example: a window at (100,80) sized 300x200 with extents {1,1,22,4} gives
  // QRect(99,58,302,226).
  return QRect(onRoot->dst_x - static_cast<int>(e[0]), onRoot->dst_y - static_cast<int>(e[2]),
               geometry->width + static_cast<int>(e[0] + e[1]),
               geometry->height + static_cast<int>(e[2] + e[3]));
}

void XProbe::mark(std::uint32_t window, const char* property, std::uint32_t value) {
  // Replace mode with format 32 and one element stores exactly `value`; the flush sends the
  // request now, since no reply is awaited that would send it.
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_CARDINAL,
                      32, 1, &value);
  xcb_flush(connection_);
}

void XProbe::sendToRoot(std::uint32_t window, const char* message,
                        const std::array<std::uint32_t, 2>& data) {
  xcb_client_message_event_t event;
  // Zeroing fills the unused data words and the padding, which are sent as they are.
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(message);
  event.data.data32[0] = data[0];
  event.data.data32[1] = data[1];
  // With propagate 0 and the substructure redirect and notify masks, the event goes to the clients
  // selecting those events on the root window, which is where a window manager listens.
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

void XProbe::minimise(std::uint32_t window) {
  // The first word is the requested iconic state, 3; the second word is unused.
  sendToRoot(window, "WM_CHANGE_STATE", {kIconicState, 0});
}

void XProbe::activate(std::uint32_t window) {
  // Source 2: a pager or window list, on the user's behalf.
  sendToRoot(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME});
}

std::uint32_t XProbe::activeWindow() {
  const auto active = cardinals(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  return active && !active->empty() ? active->front() : 0;
}

void XProbe::close(std::uint32_t window) {
  // The time of the request, and where it comes from: 2, the user's own action.
  sendToRoot(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
}

}  // namespace gw::testing
