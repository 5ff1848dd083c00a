// The option controls of the three conversion tabs with their design values: the state a
// fresh window starts in and a batch run assumes unless told otherwise.
#pragma once

#include <span>
#include <string_view>

namespace gw::run {

enum class OptionKind { Text, Check, ItemIndex };

struct OptionControl {
  std::string_view name;
  OptionKind kind;
  std::string_view text;  // Text: the initial text
  bool checked;           // Check: the initial state
  int itemIndex;          // ItemIndex: the initial entry
  int itemCount;          // ItemIndex: how many entries the control offers
};

// Every option control a conversion reads, in the order of the tabs.
std::span<const OptionControl> optionControls();

}  // namespace gw::run
