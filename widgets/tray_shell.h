// Our stand-in for the desktop's notification area: the notification record, the callback
// messages the icon's hidden window receives, and what the tray icon asks of the desktop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QIcon>
#include <QPoint>

class QMenu;

namespace gw::widgets {

// Window messages the tray message window handles.
enum : std::uint32_t {
  WM_QUERYENDSESSION = 0x0011,
  WM_ENDSESSION = 0x0016,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_USER = 0x0400,
  WM_TRAYCALLBACK = WM_USER + 1,
};

// Operations on the notification area.
enum : std::uint32_t { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };
// Which fields of the record are valid.
enum : std::uint32_t { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4 };

using WindowHandle = std::uintptr_t;

// The record the notification area is told about, in its first 88-byte layout.
struct NotifyIconData {
  std::uint32_t cbSize = 0;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  QIcon hIcon;
  std::array<char, 64> szTip{};  // code page 936, zero-terminated

  // The tip's bytes up to the terminating zero.
  std::string tip() const;
};

inline constexpr std::uint32_t kNotifyIconDataSize = 88;
inline constexpr std::size_t kMaxTipBytes = 63;

// `text` (UTF-8) in code page 936, cut to at most 63 bytes; a two-byte character that would be
// split by the cut is left out whole.
std::string tipBytes(const std::string& text);

// The state of the modifier keys and mouse buttons of a mouse event.
enum ShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32
};
using ShiftState = unsigned;

enum class MouseButton { Left, Right, Middle };

// What the tray icon needs of the desktop.
class TrayShell {
 public:
  using MessageHandler = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam,
                                                     std::intptr_t lParam)>;
  virtual ~TrayShell() = default;

  // A hidden window whose messages go to `handler`.
  virtual WindowHandle createMessageWindow(MessageHandler handler) = 0;
  virtual void destroyMessageWindow(WindowHandle window) = 0;
  // Adds, changes or removes the icon; false when the desktop refused.
  virtual bool notifyIcon(std::uint32_t operation, const NotifyIconData& record) = 0;

  virtual QPoint cursorPos() const = 0;
  // Shift, Ctrl and Alt as they are down now (only ssShift, ssCtrl, ssAlt).
  virtual ShiftState keyboardShift() const = 0;

  // The program's entry in the taskbar.
  virtual bool taskbarEntryVisible() const = 0;
  virtual void showTaskbarEntry() = 0;
  virtual void hideTaskbarEntry() = 0;

  virtual void popupMenu(QMenu* menu, QPoint at) = 0;
};

}  // namespace gw::widgets
