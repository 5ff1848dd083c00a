// A tray shell for tests: records what the tray icon tells the notification area and lets the
// test play the desktop's part (cursor, keys, taskbar entry, callback messages).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QMenu>
#include <QWidget>

#include "widgets/tray_shell.h"

namespace gw::testing {

class FakeTrayShell : public gw::widgets::TrayShell {
 public:
  std::vector<std::pair<std::uint32_t, gw::widgets::NotifyIconData>> notifications;
  std::vector<std::string> log;  // "hide", "show", "popup PopupMenuTray 10,20", "destroy"
  bool refuseAdd = false;
  QPoint cursor{10, 20};
  gw::widgets::ShiftState keys = 0;
  bool taskbarVisible = true;
  QWidget* window = nullptr;  // when set, the taskbar entry is this window
  MessageHandler handler;

  gw::widgets::WindowHandle createMessageWindow(MessageHandler h) override {
    handler = std::move(h);
    return 77;
  }
  void destroyMessageWindow(gw::widgets::WindowHandle) override { log.push_back("destroy"); }
  bool notifyIcon(std::uint32_t operation, const gw::widgets::NotifyIconData& record) override {
    notifications.emplace_back(operation, record);
    return !(operation == gw::widgets::NIM_ADD && refuseAdd);
  }
  QPoint cursorPos() const override { return cursor; }
  gw::widgets::ShiftState keyboardShift() const override { return keys; }
  bool taskbarEntryVisible() const override {
    return window != nullptr ? window->isVisible() : taskbarVisible;
  }
  void showTaskbarEntry() override {
    log.push_back("show");
    if (window != nullptr) window->show();
    taskbarVisible = true;
  }
  void hideTaskbarEntry() override {
    log.push_back("hide");
    if (window != nullptr) window->hide();
    taskbarVisible = false;
  }
  void popupMenu(QMenu* menu, QPoint at) override {
    log.push_back("popup " + menu->objectName().toStdString() + " " + std::to_string(at.x()) + "," +
                  std::to_string(at.y()));
  }

  // A mouse action on the icon, as the callback message of the icon's window.
  void mouse(std::uint32_t mouseMessage) {
    handler(gw::widgets::WM_TRAYCALLBACK, 0, static_cast<std::intptr_t>(mouseMessage));
  }
  std::size_t count(std::uint32_t operation) const {
    std::size_t n = 0;
    for (const auto& [op, record] : notifications) n += op == operation ? 1 : 0;
    return n;
  }
};

}  // namespace gw::testing
