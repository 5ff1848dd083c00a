/*
 * Keeps one notification record for the program, registers it through TrayShell and answers the
 * callbacks of its hidden window. The constructor fills the record, adds it and hooks the
 * program's minimize and restore. The setters change the record and resend it with a modify.
 * Callback messages become the On… events, and the destructor undoes the hooks, the icon and the
 * window in turn.
 */
#include "widgets/tray_icon.h"

#include <algorithm>
#include <stdexcept>

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::widgets {

std::string NotifyIconData::tip() const {
  auto end = std::find(szTip.begin(), szTip.end(), '\0');
  return std::string(szTip.begin(), end);
}

std::string tipBytes(const std::string& text) {
  std::string bytes = toCp936(utf8ToUtf16(text));
  // A text that already fits in 63 bytes is returned whole.
  if (bytes.size() <= kMaxTipBytes) return bytes;
  // Walk the characters so that the cut never leaves half of a two-byte character behind.
  std::size_t end = 0;
  while (end < bytes.size()) {
    // A byte of 160 or more is taken as the first of a two-byte pair; if 62 bytes fit and the next
    // pair would end at 64, the cut stays at 62.
    std::size_t length = static_cast<unsigned char>(bytes[end]) >= 160 ? 2 : 1;
    if (end + length > kMaxTipBytes) break;
    end += length;
  }
  return bytes.substr(0, end);
}

namespace {

void setTip(NotifyIconData& record, const std::string& text) {
  std::string bytes = tipBytes(text);
  // Zeroing first clears any longer previous tip, and since at most 63 bytes are copied the 64th
  // byte stays zero as the terminator.
  record.szTip.fill('\0');
  std::copy(bytes.begin(), bytes.end(), record.szTip.begin());
}

}  // namespace

TTrayIcon::TTrayIcon(TrayShell& shell, ProgramWindow& program, const QIcon& programIcon,
                     const std::string& programTitle)
    : shell_(shell), program_(program), icon_(programIcon) {
  record_.cbSize = kNotifyIconDataSize;
  // The window must exist before the add, since the record names it as the target of
  // WM_TRAYCALLBACK.
  record_.hWnd = shell_.createMessageWindow(
      [this](std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
        return handleMessage(message, wParam, lParam);
      });
  record_.uID = 0;
  record_.hIcon = icon_;
  setTip(record_, programTitle);
  record_.uFlags = NIF_MESSAGE | NIF_ICON;
  // With an empty title the tip field is not flagged valid, so no tooltip is shown.
  if (!programTitle.empty()) record_.uFlags |= NIF_TIP;
  record_.uCallbackMessage = WM_TRAYCALLBACK;
  if (!shell_.notifyIcon(NIM_ADD, record_)) {
    // On refusal nothing else has been set up yet, so only the window is released, and the
    // program's hooks are never installed.
    shell_.destroyMessageWindow(record_.hWnd);
    throw std::runtime_error("Cannot create shell notification icon");
  }
  program_.setOnMinimize([this] { minimizeHook(); });
  program_.setOnRestore([this] { restoreHook(); });
}

TTrayIcon::~TTrayIcon() {
  // The program no longer has a tray to hide in: its minimize and restore go back to plain ones.
  program_.setOnMinimize(nullptr);
  program_.setOnRestore(nullptr);
  icon_ = QIcon();
  removeFromTray();
  shell_.destroyMessageWindow(record_.hWnd);
}

void TTrayIcon::setHint(const std::string& value) {
  if (value == hint_) return;
  hint_ = value;
  setTip(record_, value);
  if (value.empty())
    record_.uFlags &= ~NIF_TIP;
  else
    record_.uFlags |= NIF_TIP;
  updateTrayEntry();
}

void TTrayIcon::setIcon(const QIcon& value) {
  // Icons with the same cache key count as unchanged and cause no modify.
  if (value.cacheKey() == icon_.cacheKey()) return;
  icon_ = value;
  record_.hIcon = icon_;
  updateTrayEntry();
}

void TTrayIcon::updateTrayEntry() {
  shell_.notifyIcon(NIM_MODIFY, record_);
}

void TTrayIcon::removeFromTray() {
  shell_.notifyIcon(NIM_DELETE, record_);
}

std::intptr_t TTrayIcon::handleMessage(std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      // Returning 1 lets the session end; the icon is removed only when WM_ENDSESSION reports with
      // a nonzero wParam that it really ends.
      return 1;
    case WM_ENDSESSION:
      if (wParam != 0) removeFromTray();
      return 0;
    case WM_TRAYCALLBACK:
      dispatchCallback(lParam);
      return 0;
    default:
      return 0;
  }
}

void TTrayIcon::dispatchCallback(std::intptr_t lParam) {
  // The keys come from the keyboard; each button event adds its own button's flag.
  const ShiftState keys = shell_.keyboardShift();
  const QPoint at = shell_.cursorPos();
  auto down = [&](MouseButton button, ShiftState flag) {
    if (OnMouseDown) OnMouseDown(button, keys | flag, at.x(), at.y());
  };
  auto up = [&](MouseButton button, ShiftState flag) {
    if (OnMouseUp) OnMouseUp(button, keys | flag, at.x(), at.y());
  };
  auto doubleClick = [&] {
    if (OnDblClick) OnDblClick();
  };
  switch (static_cast<std::uint32_t>(lParam)) {
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(keys, at.x(), at.y());
      break;
    case WM_LBUTTONDOWN:
      down(MouseButton::Left, ssLeft);
      // A click needs a down and an up on this icon. After a double click, the sequence down, up,
      // double-click, up gives OnClick once, OnDblClick once, and a second up with no click,
      // because clicked_ is only set by WM_LBUTTONDOWN.
      clicked_ = true;
      break;
    case WM_LBUTTONUP:
      if (clicked_) {
        clicked_ = false;
        // OnClick fires before OnMouseUp for the same release.
        if (OnClick) OnClick();
      }
      up(MouseButton::Left, ssLeft);
      break;
    case WM_RBUTTONDOWN:
      down(MouseButton::Right, ssRight);
      // OnMouseDown runs before the menu opens.
      menuAtCursor();
      break;
    case WM_RBUTTONUP:
      up(MouseButton::Right, ssRight);
      break;
    case WM_MBUTTONDOWN:
      down(MouseButton::Middle, ssMiddle);
      break;
    case WM_MBUTTONUP:
      up(MouseButton::Middle, ssMiddle);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      doubleClick();
      break;
    default:
      break;
  }
}

void TTrayIcon::menuAtCursor() {
  // Only while the program lives in the tray; while its window is shown a right press opens
  // nothing.
  if (popupMenu_ == nullptr || shell_.taskbarEntryVisible()) return;
  // The cursor is read again here rather than reusing the position the mouse events got.
  shell_.popupMenu(popupMenu_, shell_.cursorPos());
}

void TTrayIcon::minimizeHook() {
  // The taskbar entry is hidden before OnMinimize runs, and in restoreHook shown again before
  // OnRestore, so the handlers see the entry's new state.
  shell_.hideTaskbarEntry();
  if (OnMinimize) OnMinimize();
}

void TTrayIcon::restoreHook() {
  shell_.showTaskbarEntry();
  if (OnRestore) OnRestore();
}

}  // namespace gw::widgets
