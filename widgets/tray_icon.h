// TTrayIcon: one icon with a tooltip in the notification area for as long as it exists. Mouse
// actions on it become events, its menu opens while the program lives in the tray, and it takes
// over the program's minimize and restore so a minimized program has no taskbar entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QIcon>

#include "widgets/program_window.h"
#include "widgets/tray_shell.h"

class QMenu;

namespace gw::widgets {

class TTrayIcon {
 public:
  using NotifyEvent = std::function<void()>;
  using MouseEvent = std::function<void(MouseButton, ShiftState, int x, int y)>;
  using MouseMoveEvent = std::function<void(ShiftState, int x, int y)>;

  // Registers the icon with the program's icon and title as tooltip. Raises std::runtime_error
  // "Cannot create shell notification icon" when the desktop refuses it.
  TTrayIcon(TrayShell& shell, ProgramWindow& program, const QIcon& programIcon,
            const std::string& programTitle);
  // Releases the icon image, then removes the icon from the notification area.
  ~TTrayIcon();
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  const std::string& Hint() const { return hint_; }
  void setHint(const std::string& value);
  const QIcon& Icon() const { return icon_; }
  void setIcon(const QIcon& value);
  QMenu* PopupMenu() const { return popupMenu_; }
  void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  NotifyEvent OnMinimize;
  MouseMoveEvent OnMouseMove;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  NotifyEvent OnRestore;

  // The message handling of the icon's hidden window.
  std::intptr_t handleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

  const NotifyIconData& record() const { return record_; }
  bool clickedFlag() const { return clicked_; }

  // The hooks the program runs after it minimized and after it restored.
  void minimizeHook();
  void restoreHook();

 private:
  void dispatchCallback(std::intptr_t lParam);
  void menuAtCursor();
  void removeFromTray();
  void updateTrayEntry();

  TrayShell& shell_;
  ProgramWindow& program_;
  std::string hint_;
  QIcon icon_;
  QMenu* popupMenu_ = nullptr;
  NotifyIconData record_;
  bool clicked_ = false;
};

}  // namespace gw::widgets
