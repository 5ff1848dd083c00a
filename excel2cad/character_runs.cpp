#include "excel2cad/character_runs.h"

#include <array>

#include "platform/automation.h"
#include "platform/excel_constants.h"

namespace gw::excel2cad {

namespace {

// A font property compared with True the way late-bound code compares it: a Boolean True or
// the number −1.
bool equalsTrue(const Variant& value) {
  if (value.type() == VarType::Bool) return value.toBool();
  return value.isNumeric() && value.toDouble() == -1.0;
}

bool isUnderlined(const Variant& value) {
  return value.toDouble() != static_cast<double>(xlUnderlineStyleNone);
}

struct Property {
  const char* name;
  bool (*isSet)(const Variant& value);
  TRunKind kind;
  bool twoValued;  // set or not: a span of one character that differs from a set span is unset
};

constexpr std::array<Property, 3> kProperties = {{
    {"Superscript", equalsTrue, TRunKind::Superscript, true},
    {"Subscript", equalsTrue, TRunKind::Subscript, true},
    // Underline styles are many: a character beside a single-underlined span may be double.
    {"Underline", isUnderlined, TRunKind::Underline, false},
}};

// How a property stands over a span: no character has it, all have it alike, or they differ.
enum class Over { None, All, Mixed, Unread };
using States = std::array<Over, kProperties.size()>;

class RunScan {
 public:
  RunScan(const Variant& cell, std::size_t count) : cell_(cell), kinds_(count, TRunKind::None) {}

  // Reads the properties of `states` that are Unread for the span start..start+length-1.
  void read(std::size_t start, std::size_t length, States& states) const {
    const Variant font = cell_
                             .get("Characters", {Arg(static_cast<std::int32_t>(start)),
                                                 Arg(static_cast<std::int32_t>(length))})
                             .get("Font");
    readFont(font, length, states);
  }

  static void readFont(const Variant& font, std::size_t length, States& states) {
    for (std::size_t p = 0; p < kProperties.size(); ++p)
      if (states[p] == Over::Unread) states[p] = stateOf(p, font.get(kProperties[p].name), length);
  }

  // A span of several characters answers Null where they differ; one character answers itself.
  static Over stateOf(std::size_t property, const Variant& value, std::size_t length) {
    if (length > 1 && IsMixedAnswer(value)) return Over::Mixed;
    return kProperties[property].isSet(value) ? Over::All : Over::None;
  }

  // Gives every character of the span its run, splitting it where its characters differ.
  void resolve(std::size_t start, std::size_t length, const States& states, bool whole) {
    bool mixed = false;
    for (Over state : states) mixed = mixed || state == Over::Mixed;
    if (!mixed) {
      TRunKind kind = TRunKind::None;
      for (std::size_t p = 0; p < kProperties.size() && kind == TRunKind::None; ++p)
        if (states[p] == Over::All) kind = kProperties[p].kind;
      for (std::size_t k = 0; k < length; ++k) kinds_[start - 1 + k] = kind;
      return;
    }
    // The whole text is split before its last character: a run at the end is the most common
    // (m², x³), and once the rest is read the last character follows without a read. Other
    // spans are halved.
    const std::size_t firstLength = whole ? length - 1 : length / 2;
    struct Part {
      std::size_t start, length;
    };
    const Part first{start, firstLength}, second{start + firstLength, length - firstLength};

    States firstStates = unreadWhereMixed(states);
    read(first.start, first.length, firstStates);
    States secondStates = unreadWhereMixed(states);
    bool unread = false;
    for (std::size_t p = 0; p < kProperties.size(); ++p) {
      if (secondStates[p] != Over::Unread) continue;
      // The span differs, so one character beside a uniform part differs from it.
      if (second.length == 1 && firstStates[p] == Over::None)
        secondStates[p] = Over::All;
      else if (second.length == 1 && firstStates[p] == Over::All && kProperties[p].twoValued)
        secondStates[p] = Over::None;
      else
        unread = true;
    }
    if (unread) read(second.start, second.length, secondStates);
    resolve(first.start, first.length, firstStates, false);
    resolve(second.start, second.length, secondStates, false);
  }

  std::vector<TRunKind> kinds() && { return std::move(kinds_); }

 private:
  static States unreadWhereMixed(const States& states) {
    States out = states;
    for (Over& state : out)
      if (state == Over::Mixed) state = Over::Unread;
    return out;
  }

  const Variant& cell_;
  std::vector<TRunKind> kinds_;
};

}  // namespace

std::optional<TCellCharacters> ReadCharacterRuns(const Variant& cell, TRunFormats formats,
                                                 const TKnownCharacters& known) {
  if (!formats.any()) return std::nullopt;
  try {
    // The cell's font over all its characters: a format no character has needs no scan.
    const bool present[] = {formats.Superscript, formats.Subscript, formats.Underline};
    std::array<Variant, kProperties.size()> whole;
    bool possible = false;
    const Variant font = cell.get("Font");
    for (std::size_t p = 0; p < kProperties.size(); ++p) {
      if (!present[p]) continue;
      whole[p] = font.get(kProperties[p].name);
      possible = possible || RunScan::stateOf(p, whole[p], 2) != Over::None;
    }
    if (!possible) return std::nullopt;

    TCellCharacters characters;
    std::optional<std::u16string> text = known ? known() : std::nullopt;
    characters.Text = text ? std::move(*text) : cell.get("Characters").get("Text").toString();
    const std::size_t count = characters.Text.size();
    // A cell without characters has no run to carry, however it is formatted.
    if (count < 1) return std::nullopt;
    States states{};
    for (std::size_t p = 0; p < kProperties.size(); ++p)
      states[p] = present[p] ? RunScan::stateOf(p, whole[p], count) : Over::None;
    RunScan scan(cell, count);
    scan.resolve(1, count, states, true);
    characters.Kinds = std::move(scan).kinds();
    return characters;
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

}  // namespace gw::excel2cad
