// A window port for tests: records what a conversion does to the window and answers the option
// controls from a map that starts with the window's design values.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/window_port.h"

namespace gw::testing {

class RecordingPort : public gw::automation::WindowPort {
 public:
  RecordingPort();

  void setStatusText(std::string_view text) override;
  void setGauge(std::string_view gauge, int percent) override;
  void setCaption(std::string_view control, std::string_view text) override;
  void setEnabled(std::string_view control, bool enabled) override;
  void slideAway() override;
  bool forceForeground() override;
  void pumpMessages() override;
  void showMessage(std::string_view text) override;
  void pickWaits(std::string_view prompt) override { prompts.emplace_back(prompt); }
  std::string text(std::string_view control) const override;
  bool checked(std::string_view control) const override;
  int itemIndex(std::string_view control) const override;

  // Everything in order, one line each: "status 正在制表...", "gauge GaugeExcel 50",
  // "caption LabelExcel …", "enable DRBCanExcel 1", "slide", "foreground", "message …".
  // Pumps are counted, not logged.
  std::vector<std::string> events;
  int pumps = 0;
  std::map<std::string, bool, std::less<>> enabled;  // last state per control
  std::map<std::string, int, std::less<>> gauges;    // last percent per gauge
  std::vector<std::string> gaugeHistory(std::string_view gauge) const;
  std::string status;
  // The prompts of the picks the run announced, in order.
  std::vector<std::string> prompts;

  // Option controls (texts, check boxes, item indexes), preset to the design values.
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, bool, std::less<>> checks;
  std::map<std::string, int, std::less<>> items;

  // Runs on every pump (e.g. to press Cancel at a given moment).
  std::function<void()> onPump;

  // Events of one kind ("status", "message", ...), without the kind word.
  std::vector<std::string> eventsOf(std::string_view kind) const;
};

}  // namespace gw::testing
