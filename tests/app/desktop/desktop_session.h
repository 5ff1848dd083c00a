// What the desktop tests share: a probe connected to the desktop the run brought up.
#pragma once

#include <cassert>

#include "tests/app/desktop/x_desktop.h"
#include "tests/app/desktop/x_probe.h"

namespace gw::testing {

class DesktopSession {
 public:
  explicit DesktopSession(const XDesktop& desktop) : probe_(desktop.display()) { current_ = this; }
  ~DesktopSession() { current_ = nullptr; }
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  static DesktopSession& current() {
    assert(current_ != nullptr);
    return *current_;
  }

  XProbe& probe() { return probe_; }

 private:
  static inline DesktopSession* current_ = nullptr;
  XProbe probe_;
};

}  // namespace gw::testing
