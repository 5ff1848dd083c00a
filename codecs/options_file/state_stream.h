// One option control's state in the form-stream format: written from the control with its
// design, read back property by property, and applied the way the window restores it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "codecs/options_file/control_design.h"
#include "codecs/options_file/form_reader.h"
#include "codecs/options_file/form_writer.h"
#include "codecs/options_file/option_control.h"
#include "codecs/options_file/properties.h"

namespace gw::options_file {

// A property read from a state stream. Integers, colours, character sets, identifiers and font
// styles arrive as numbers; the item list as its entries.
struct StoredProperty {
  Prop id;
  std::variant<std::int32_t, bool, std::string, std::vector<std::string>> value;

  bool operator==(const StoredProperty&) const = default;
};

// "TPF0", class name, name, the properties of the control's layout in stored order, and the
// two end bytes.
void writeStateStream(FormWriter& out, const ControlDesign& design, const OptionControl& control);

// The most entries an item list may hold: the window's lists hold a few, and each entry of the
// radio group becomes a button (a list of 1.7 million took the window 3.2 GB).
inline constexpr std::size_t kMaxStoredItems = 256;

// Reads a state stream for a control of class `cls`; raises OptionsFileError for anything the
// class cannot take, and for an item list longer than kMaxStoredItems. The class and component
// names in the stream are read and not used.
std::vector<StoredProperty> readStateStream(FormReader& in, ControlClass cls);

// Sets the properties that carry the options (Text, Checked, State, Items.Strings) in stored
// order, then the item index, once the item list is complete. The others hold design values
// and change nothing.
void applyStateStream(const std::vector<StoredProperty>& properties, OptionControl& control);

}  // namespace gw::options_file
