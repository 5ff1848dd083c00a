/*
 * Records each window call as one text line in events, keeping the latest status, gauge percents
 * and enabled states beside it. Option reads are answered from three maps that the constructor
 * fills from optionControls, placing each control in the map for the kind readAs reports. eventsOf
 * and gaugeHistory filter the log by prefix. pumpMessages only counts and calls onPump, which lets
 * a test act in the middle of a run.
 */
#include "tests/support/recording_port.h"

#include <stdexcept>

#include "automation/option_controls.h"

namespace gw::testing {

RecordingPort::RecordingPort() {
  for (const auto& control : gw::automation::optionControls()) {
    std::string name(control.name);
    switch (control.readAs()) {
      case gw::automation::OptionKind::Text:
        texts[name] = std::string(control.text);
        break;
      case gw::automation::OptionKind::Check:
        checks[name] = control.checked;
        break;
      case gw::automation::OptionKind::ItemIndex:
        items[name] = control.itemIndex;
        break;
    }
  }
}

// Kept both as the latest text and as an event, so a test can check either the final status or the
// whole sequence.
void RecordingPort::setStatusText(std::string_view text) {
  status = text;
  events.push_back("status " + std::string(text));
}

void RecordingPort::setGauge(std::string_view gauge, int percent) {
  gauges[std::string(gauge)] = percent;
  events.push_back("gauge " + std::string(gauge) + " " + std::to_string(percent));
}

void RecordingPort::setCaption(std::string_view control, std::string_view text) {
  events.push_back("caption " + std::string(control) + " " + std::string(text));
}

void RecordingPort::setEnabled(std::string_view control, bool on) {
  enabled[std::string(control)] = on;
  events.push_back("enable " + std::string(control) + (on ? " 1" : " 0"));
}

void RecordingPort::slideAway() {
  events.push_back("slide");
}

bool RecordingPort::forceForeground() {
  events.push_back("foreground");
  return true;
}

// Counted rather than logged, so the event log stays free of pumps. onPump may be empty.
void RecordingPort::pumpMessages() {
  ++pumps;
  if (onPump) onPump();
}

void RecordingPort::showMessage(std::string_view text) {
  events.push_back("message " + std::string(text));
}

static std::out_of_range unknownControl(std::string_view control) {
  return std::out_of_range("no option control named " + std::string(control));
}

// A name missing from the design list throws out_of_range instead of answering a default, so a
// wrong control name fails the test.
std::string RecordingPort::text(std::string_view control) const {
  auto it = texts.find(control);
  if (it == texts.end()) throw unknownControl(control);
  return it->second;
}

bool RecordingPort::checked(std::string_view control) const {
  auto it = checks.find(control);
  if (it == checks.end()) throw unknownControl(control);
  return it->second;
}

int RecordingPort::itemIndex(std::string_view control) const {
  auto it = items.find(control);
  if (it == items.end()) throw unknownControl(control);
  return it->second;
}

// The prefix includes the trailing space. For the line "gauge GaugeExcel 50", eventsOf("gauge")
// gives "GaugeExcel 50", and a kind "gau" matches nothing.
std::vector<std::string> RecordingPort::eventsOf(std::string_view kind) const {
  std::vector<std::string> out;
  std::string prefix = std::string(kind) + " ";
  for (const auto& e : events)
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

// Builds on eventsOf: gaugeHistory("GaugeExcel") turns "GaugeExcel 50" into "50", one entry per
// setGauge call, in order.
std::vector<std::string> RecordingPort::gaugeHistory(std::string_view gauge) const {
  std::vector<std::string> out;
  std::string prefix = std::string(gauge) + " ";
  for (const auto& e : eventsOf("gauge"))
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

}  // namespace gw::testing
