// A connection of its own to an X display, to look at windows as the window manager and the user
// see them: their frames, captions and states.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QRect>

struct xcb_connection_t;

namespace gw::testing {

class XProbe {
 public:
  // Connects to `display` (":N"); connected() tells whether that worked.
  explicit XProbe(const std::string& display);
  ~XProbe();
  XProbe(const XProbe&) = delete;
  XProbe& operator=(const XProbe&) = delete;

  bool connected() const { return connection_ != nullptr; }

  // A window manager has announced itself (_NET_SUPPORTING_WM_CHECK on the root window).
  bool hasWindowManager();
  // A tray host owns the tray selection of screen 0.
  bool hasTray();

  // The caption the window manager shows: _NET_WM_NAME, else WM_NAME.
  std::string caption(std::uint32_t window);
  // The window is on screen and managed: mapped, in the normal ICCCM state, and its frame
  // extents are published.
  bool isShownWithFrame(std::uint32_t window);
  // The ICCCM state the window manager gives the window: 0 withdrawn, 1 normal, 3 iconic; -1
  // when it has none.
  int wmState(std::uint32_t window);
  // The window manager has let go of the window: it is unmapped, neither normal nor iconic, and
  // out of the frame again, straight on the root window.
  bool isWithdrawn(std::uint32_t window);
  // The frame's rectangle on the screen: the window's own rectangle widened by its frame
  // extents. Nothing while the window is not shown with its frame.
  std::optional<QRect> outerGeometry(std::uint32_t window);

  // Sets a property of the window to `value`; the window's program hears of it after every event
  // the desktop sent it before.
  void mark(std::uint32_t window, const char* property, std::uint32_t value);
  std::uint32_t atom(const char* name);

  // Asks the window manager to minimise the window, as its title-bar button does.
  void minimise(std::uint32_t window);
  // Asks the window manager to activate the window, as its window list does (which restores a
  // minimised one).
  void activate(std::uint32_t window);
  // The window the window manager has made active (_NET_ACTIVE_WINDOW), 0 for none.
  std::uint32_t activeWindow();
  // Asks the window manager to close the window, as its close button and Alt+F4 do.
  void close(std::uint32_t window);

 private:
  std::optional<std::vector<std::uint32_t>> cardinals(std::uint32_t window, const char* property,
                                                      std::uint32_t type);
  // A client message about `window` to the window manager, through the root window.
  void sendToRoot(std::uint32_t window, const char* message,
                  const std::array<std::uint32_t, 2>& data);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
};

}  // namespace gw::testing
