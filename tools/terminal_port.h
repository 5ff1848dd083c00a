// The window port of the command-line programs: status texts and a progress bar on a terminal,
// option controls from a table that starts at the window's design values.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/window_port.h"

namespace gw::tools {

class TerminalPort : public gw::automation::WindowPort {
 public:
  // `out` receives status lines and the progress bar; nullptr keeps quiet.
  explicit TerminalPort(std::FILE* out);
  ~TerminalPort() override { endProgressLine(); }
  TerminalPort(const TerminalPort&) = delete;
  TerminalPort& operator=(const TerminalPort&) = delete;

  void setStatusText(std::string_view text) override;
  void setGauge(std::string_view gauge, int percent) override;
  void setCaption(std::string_view, std::string_view) override {}
  void setEnabled(std::string_view, bool) override {}
  void slideAway() override {}
  bool forceForeground() override { return true; }
  void pumpMessages() override {
    if (onPump) onPump();
  }
  void showMessage(std::string_view text) override;
  void pickWaits(std::string_view prompt) override {
    if (onPickWaits) onPickWaits(prompt);
  }
  std::string text(std::string_view control) const override;
  bool checked(std::string_view control) const override;
  int itemIndex(std::string_view control) const override;

  // Sets an option control as the window's control would hold it: edit fields and editable
  // combo boxes take text, check boxes "0" or "1", the radio group and drop-down lists an
  // item index. Raises std::invalid_argument for an unknown control or a malformed value.
  void setOption(std::string_view control, std::string_view value);

  // Messages shown during the run (the texts a message box would have shown).
  const std::vector<std::string>& messages() const { return messages_; }
  // Every status text shown, in order, and the last percentage of each gauge (-1: never set).
  const std::vector<std::string>& statusTexts() const { return statusTexts_; }
  int gauge(std::string_view name) const;

  // Ends a progress bar line, so that what is printed next starts on a line of its own.
  void finishProgress() { endProgressLine(); }

  // Runs on every message pump (where the window would see a click on Cancel).
  std::function<void()> onPump;
  // Runs before the CAD program is asked for a point, with the prompt it shows.
  std::function<void(std::string_view prompt)> onPickWaits;

 private:
  void endProgressLine();

  std::FILE* out_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> checks_;
  std::map<std::string, int, std::less<>> items_;
  std::vector<std::string> messages_;
  std::vector<std::string> statusTexts_;
  std::map<std::string, int, std::less<>> gauges_;
  int shownPercent_ = -1;
};

}  // namespace gw::tools
