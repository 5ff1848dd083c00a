/*
 * Each settle numbers a fresh mark, has the probe set it as a property on the window over its own
 * connection, and spins Qt's event loop until this object's native filter, installed for its whole
 * lifetime, sees that property change arrive; the wait ends when the mark is seen or the timeout
 * passes, and the result says which.
 */
#include "tests/app/desktop/desktop_settle.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QTest>

#include "tests/app/desktop/x_probe.h"

namespace gw::testing {

namespace {

constexpr const char* kMark = "_GRIDWELL_TEST_MARK";

}  // namespace

DesktopSettle::DesktopSettle(XProbe& probe) : probe_(probe), markAtom_(probe.atom(kMark)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopSettle::~DesktopSettle() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopSettle::settle(std::uint32_t window, int timeoutMs) {
  const std::uint32_t mark = ++sent_;
  probe_.mark(window, kMark, mark);
  return QTest::qWaitFor([&] { return seen_ == mark; }, timeoutMs);
}

bool DesktopSettle::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // Masking off the top bit treats events another client sent the same as the server's own, so
  // either kind of property notice counts.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  // The value is not read back: marks are numbered and sent one at a time.
  if (change->atom == markAtom_) seen_ = sent_;
  return false;
}

}  // namespace gw::testing
