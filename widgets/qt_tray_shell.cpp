/*
 * Stands in for a tray notification area on Qt. notifyIcon keeps the icon record and mirrors it
 * onto a QSystemTrayIcon when the desktop has a tray, and clicks on that icon come back as mouse
 * messages. Those messages go to the handler registered with createMessageWindow under the
 * record's window handle. The main window serves as the taskbar entry, and it is hidden only when
 * a tray exists.
 */
#include "widgets/qt_tray_shell.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::widgets {

QtTrayShell::QtTrayShell(QWidget* mainWindow, bool desktopHasTray)
    : mainWindow_(mainWindow), desktopHasTray_(desktopHasTray) {}

QtTrayShell::~QtTrayShell() = default;

WindowHandle QtTrayShell::createMessageWindow(MessageHandler handler) {
  // Handles count up from 1 and are not reused, even after destroyMessageWindow.
  WindowHandle handle = nextWindow_++;
  windows_[handle] = std::move(handler);
  return handle;
}

void QtTrayShell::destroyMessageWindow(WindowHandle window) {
  windows_.erase(window);
}

bool QtTrayShell::notifyIcon(std::uint32_t operation, const NotifyIconData& record) {
  switch (operation) {
    case NIM_ADD:
      // A second add while an icon is present fails, as does a modify or delete with no icon.
      if (present_) return false;
      present_ = true;
      current_ = record;
      // Without a tray the record is still kept and modify and delete work on it, but nothing is
      // shown.
      if (desktopHasTray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        connect(tray_.get(), &QSystemTrayIcon::activated, this, &QtTrayShell::onActivated);
        applyToTray();
        tray_->show();
      }
      return true;
    case NIM_MODIFY:
      if (!present_) return false;
      current_ = record;
      applyToTray();
      return true;
    case NIM_DELETE:
      if (!present_) return false;
      present_ = false;
      // Dropping the QSystemTrayIcon removes it from the tray.
      tray_.reset();
      return true;
    default:
      return false;
  }
}

void QtTrayShell::applyToTray() {
  if (!tray_) return;
  // Without NIF_ICON the tray keeps the icon it already had.
  if (current_.uFlags & NIF_ICON) tray_->setIcon(current_.hIcon);
  QString tip;
  // The tip is converted from code page 936. Without NIF_TIP the tooltip is set to empty, which
  // clears any earlier tip.
  if (current_.uFlags & NIF_TIP) tip = QString::fromStdU16String(fromCp936(current_.tip()));
  tray_->setToolTip(tip);
}

void QtTrayShell::onActivated(QSystemTrayIcon::ActivationReason reason) {
  // The desktop reports whole clicks; the icon expects the press and the release.
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      // A single click arrives as one activation, so it is sent as a press followed by a release.
      post(WM_LBUTTONDOWN);
      post(WM_LBUTTONUP);
      break;
    case QSystemTrayIcon::DoubleClick:
      post(WM_LBUTTONDBLCLK);
      post(WM_LBUTTONUP);
      break;
    case QSystemTrayIcon::Context:
      post(WM_RBUTTONDOWN);
      post(WM_RBUTTONUP);
      break;
    case QSystemTrayIcon::MiddleClick:
      post(WM_MBUTTONDOWN);
      post(WM_MBUTTONUP);
      break;
    case QSystemTrayIcon::Unknown:
      break;
  }
}

void QtTrayShell::post(std::uint32_t mouseMessage) {
  // The handler of the record's window receives the record's callback message, with the icon ID as
  // wParam and the mouse message as lParam.
  if (!present_ || !(current_.uFlags & NIF_MESSAGE)) return;
  auto it = windows_.find(current_.hWnd);
  if (it == windows_.end()) return;
  it->second(current_.uCallbackMessage, current_.uID, static_cast<std::intptr_t>(mouseMessage));
}

std::intptr_t QtTrayShell::sendToAll(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  // The answer stays 1 unless some handler returns 0. With no windows the answer is 1.
  std::intptr_t answer = 1;
  // Copy: a handler may destroy its window.
  auto windows = windows_;
  for (auto& [handle, handler] : windows) {
    if (handler(message, wParam, lParam) == 0) answer = 0;
  }
  return answer;
}

QPoint QtTrayShell::cursorPos() const {
  return QCursor::pos();
}

ShiftState QtTrayShell::keyboardShift() const {
  Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  ShiftState state = 0;
  if (keys & Qt::ShiftModifier) state |= ssShift;
  if (keys & Qt::ControlModifier) state |= ssCtrl;
  if (keys & Qt::AltModifier) state |= ssAlt;
  return state;
}

bool QtTrayShell::taskbarEntryVisible() const {
  return mainWindow_->isVisible();
}

void QtTrayShell::showTaskbarEntry() {
  mainWindow_->show();
}

void QtTrayShell::hideTaskbarEntry() {
  // Without a tray the window stays visible, so the program remains reachable.
  if (desktopHasTray_) mainWindow_->hide();
}

void QtTrayShell::popupMenu(QMenu* menu, QPoint at) {
  menu->popup(at);
}

}  // namespace gw::widgets
