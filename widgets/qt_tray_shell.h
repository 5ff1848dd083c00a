// The tray shell on a Qt desktop: the icon is a QSystemTrayIcon where the desktop has a tray,
// and the program's taskbar entry is its main window.
#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QSystemTrayIcon>

#include "widgets/tray_shell.h"

class QWidget;

namespace gw::widgets {

class QtTrayShell : public QObject, public TrayShell {
  Q_OBJECT

 public:
  // Without a tray on the desktop the icon is only recorded, and a minimized program keeps its
  // taskbar entry: hiding the window would leave the user no way back to it.
  QtTrayShell(QWidget* mainWindow, bool desktopHasTray);
  ~QtTrayShell() override;

  WindowHandle createMessageWindow(MessageHandler handler) override;
  void destroyMessageWindow(WindowHandle window) override;
  bool notifyIcon(std::uint32_t operation, const NotifyIconData& record) override;
  QPoint cursorPos() const override;
  ShiftState keyboardShift() const override;
  bool taskbarEntryVisible() const override;
  void showTaskbarEntry() override;
  void hideTaskbarEntry() override;
  void popupMenu(QMenu* menu, QPoint at) override;

  // Delivers a message to every message window (the end-of-session query and its end); the
  // answers are and-ed together.
  std::intptr_t sendToAll(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

  bool desktopHasTray() const { return desktopHasTray_; }
  // The icon as the notification area holds it: present, and with which record.
  bool iconPresent() const { return present_; }
  const NotifyIconData& currentRecord() const { return current_; }

 private:
  void onActivated(QSystemTrayIcon::ActivationReason reason);
  void post(std::uint32_t mouseMessage);
  void applyToTray();

  QWidget* mainWindow_;
  bool desktopHasTray_;
  std::map<WindowHandle, MessageHandler> windows_;
  WindowHandle nextWindow_ = 1;
  bool present_ = false;
  NotifyIconData current_;
  std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace gw::widgets
