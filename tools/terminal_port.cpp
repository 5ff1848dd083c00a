/*
 * Keeps option-control values and progress output for a terminal. The constructor copies each
 * control from automation::optionControls() into one of three maps by its readAs() kind. text,
 * checked, itemIndex and setOption look names up in those maps and raise std::invalid_argument for
 * an unknown name. Status texts, gauges and messages are always recorded; when out_ is set they
 * are also printed, with the gauge drawn as a bar that is redrawn in place on one line and closed
 * by endProgressLine before other text.
 */
#include "tools/terminal_port.h"

#include <charconv>
#include <stdexcept>

#include "automation/option_controls.h"
#include "platform/message_text.h"

namespace gw::tools {

namespace {

constexpr int kBarWidth = 30;

std::invalid_argument unknownControl(std::string_view control) {
  return std::invalid_argument("no option control named " + quotedValue(control));
}

}  // namespace

TerminalPort::TerminalPort(std::FILE* out) : out_(out) {
  for (const auto& control : gw::automation::optionControls()) {
    std::string name(control.name);
    switch (control.readAs()) {
      case gw::automation::OptionKind::Text:
        texts_[name] = std::string(control.text);
        break;
      case gw::automation::OptionKind::Check:
        checks_[name] = control.checked;
        break;
      case gw::automation::OptionKind::ItemIndex:
        items_[name] = control.itemIndex;
        break;
    }
  }
}

// A shownPercent_ of -1 means no bar is on screen; otherwise the newline ends the bar's line so
// the next text starts on a line of its own.
void TerminalPort::endProgressLine() {
  if (out_ && shownPercent_ >= 0) std::fputc('\n', out_);
  shownPercent_ = -1;
}

void TerminalPort::setStatusText(std::string_view text) {
  statusTexts_.emplace_back(text);
  if (!out_) return;
  endProgressLine();
  std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}

int TerminalPort::gauge(std::string_view name) const {
  auto it = gauges_.find(name);
  return it == gauges_.end() ? -1 : it->second;
}

// Every gauge is stored by name, but all of them share one bar. Example: 50 gives filled = 50 * 30
// / 100 = 15, printed as \r, fifteen '#', fifteen '.' and then " 50%"; the same percent again
// prints nothing.
void TerminalPort::setGauge(std::string_view name, int percent) {
  gauges_[std::string(name)] = percent;
  if (!out_ || percent == shownPercent_) return;
  shownPercent_ = percent;
  int filled = percent * kBarWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::fprintf(out_, "\r[%s] %3d%%", bar.c_str(), percent);
  std::fflush(out_);
}

void TerminalPort::showMessage(std::string_view text) {
  messages_.emplace_back(text);
  if (!out_) return;
  endProgressLine();
  std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
}

std::string TerminalPort::text(std::string_view control) const {
  auto it = texts_.find(control);
  if (it == texts_.end()) throw unknownControl(control);
  return it->second;
}

bool TerminalPort::checked(std::string_view control) const {
  auto it = checks_.find(control);
  if (it == checks_.end()) throw unknownControl(control);
  return it->second;
}

int TerminalPort::itemIndex(std::string_view control) const {
  auto it = items_.find(control);
  if (it == items_.end()) throw unknownControl(control);
  return it->second;
}

// Looks in the texts, then the check boxes, then the item lists. An item index must be wholly a
// number from 0 to the control's itemCount() minus one: with three items "2" is taken, while "3"
// and "1x" are refused.
void TerminalPort::setOption(std::string_view control, std::string_view value) {
  if (auto it = texts_.find(control); it != texts_.end()) {
    it->second = std::string(value);
  } else if (auto c = checks_.find(control); c != checks_.end()) {
    if (value != "0" && value != "1") {
      throw std::invalid_argument("check box " + std::string(control) + " takes 0 or 1");
    }
    c->second = value == "1";
  } else if (auto i = items_.find(control); i != items_.end()) {
    int count = 0;
    for (const auto& option : gw::automation::optionControls())
      if (option.name == control) count = option.itemCount();
    int index = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || index < 0 ||
        index >= count) {
      throw std::invalid_argument(std::string(control) + " takes an item index from 0 to " +
                                  std::to_string(count - 1));
    }
    i->second = index;
  } else {
    throw unknownControl(control);
  }
}

}  // namespace gw::tools
