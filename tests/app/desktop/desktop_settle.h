// Waits until this program has taken in everything the desktop told it about a window so far:
// the desktop reports moves and frames some time after they happen, and a person acts only once
// the reports are in.
#pragma once

#include <cstdint>

#include <QAbstractNativeEventFilter>

namespace gw::testing {

class XProbe;

class DesktopSettle : public QAbstractNativeEventFilter {
 public:
  explicit DesktopSettle(XProbe& probe);
  ~DesktopSettle() override;

  // Marks the window through another connection and waits until this program's event loop has
  // handled the mark, which the X server delivers after every event sent to the window before.
  bool settle(std::uint32_t window, int timeoutMs);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  XProbe& probe_;
  std::uint32_t markAtom_;
  std::uint32_t sent_ = 0;
  std::uint32_t seen_ = 0;
};

}  // namespace gw::testing
