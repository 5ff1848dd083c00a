// A private X desktop for the tests that need what only a real desktop does to a window: an Xvfb
// display on a free display number, openbox as window manager (frames, captions, minimising) and
// trayer as the tray host. Nothing of the user's display is touched.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace gw::testing {

class XDesktop {
 public:
  XDesktop() = default;
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;
  // Ends the programs it started, the display last.
  ~XDesktop();

  enum class Outcome { Ready, NotInstalled, Failed };
  struct Started {
    Outcome outcome;
    std::string why;  // what is missing or failed
  };

  // Starts the display, the window manager and the tray host, each waited for until it is ready
  // (the display reports its number, the window manager announces itself on the root window, the
  // tray host owns the tray selection). Sets DISPLAY for this process.
  Started start(std::chrono::milliseconds timeout);
  // The same without the tray host: a desktop with no panel and no tray.
  Started startWithoutTray(std::chrono::milliseconds timeout);
  // A test program's exit status when the desktop is not ready, after saying why on stderr: 77
  // (ctest's "skipped") when its programs are not installed, 1 when it failed; -1 when ready.
  static int exitStatusUnlessReady(const Started& started);

  // ":N", once started.
  const std::string& display() const { return display_; }
  // The screen's size in pixels.
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

 private:
  Started startDisplayAndWindowManager(std::chrono::milliseconds timeout);

  std::vector<pid_t> started_;
  std::string display_;
};

}  // namespace gw::testing
