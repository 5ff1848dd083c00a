// What the desktop tests share: the desktop the run brought up, and a probe connected to it.
#pragma once

#include <cassert>

#include "tests/app/desktop/x_desktop.h"
#include "tests/app/desktop/x_probe.h"

namespace gw::testing {

class DesktopSession {
 public:
  explicit DesktopSession(XDesktop& desktop) : desktop_(desktop), probe_(desktop.display()) {
    current_ = this;
  }
  ~DesktopSession() { current_ = nullptr; }
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  static DesktopSession& current() {
    assert(current_ != nullptr);
    return *current_;
  }

  XDesktop& desktop() { return desktop_; }
  XProbe& probe() { return probe_; }

 private:
  static inline DesktopSession* current_ = nullptr;
  XDesktop& desktop_;
  XProbe probe_;
};

}  // namespace gw::testing
