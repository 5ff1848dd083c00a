#include "excel2cad/cell_text.h"

#include "automation/excel_constants.h"
#include "platform/automation.h"

namespace gw::excel2cad {

namespace {

// A font property compared with True the way late-bound code compares it: a Boolean True or
// the number −1.
bool equalsTrue(const Variant& value) {
  if (value.type() == VarType::Bool) return value.toBool();
  return value.isNumeric() && value.toDouble() == -1.0;
}

// One kind of run: which property starts and continues it, and how it is wrapped.
struct RunKind {
  bool (*continues)(const Variant& font);
  std::string_view property;
  std::u16string_view open;
  std::u16string_view close;
};

bool isSet(const Variant& value) {
  return equalsTrue(value);
}
bool isUnderlined(const Variant& value) {
  return value.toDouble() != static_cast<double>(xlUnderlineStyleNone);
}

// Tested in this order: the first that applies to a character starts its run.
const RunKind kRunKinds[] = {
    {isSet, "Superscript", kSuperscriptOpen, kSuperscriptClose},
    {isSet, "Subscript", kSubscriptOpen, kSubscriptClose},
    {isUnderlined, "Underline", kUnderlineOpen, kUnderlineClose},
};

Variant characterOf(const Variant& cell, std::int32_t position) {
  return cell.get("Characters", {Arg(position), Arg(1)});
}

bool hasProperty(const Variant& cell, std::int32_t position, const RunKind& kind) {
  return kind.continues(characterOf(cell, position).get("Font").get(kind.property));
}

std::u16string textOf(const Variant& cell, std::int32_t position) {
  return characterOf(cell, position).get("Text").toString();
}

}  // namespace

std::optional<std::u16string> EncodeCellText(const Variant& cell) {
  try {
    std::int32_t count = cell.get("Characters").get("Count").toInt32();
    // A cell without characters has no run to carry, however it is formatted: an empty
    // underlined cell would otherwise become the codes "{\L}" alone.
    if (count < 1) return std::nullopt;
    std::int32_t k = 1;
    std::u16string encoded;
    bool found = false;
    while (k <= count) {
      const RunKind* run = nullptr;
      for (const RunKind& kind : kRunKinds) {
        if (hasProperty(cell, k, kind)) {
          run = &kind;
          break;
        }
      }
      if (!run) {
        encoded += textOf(cell, k);
        ++k;
        continue;
      }
      found = true;
      encoded += run->open;
      encoded += textOf(cell, k);
      std::int32_t m = k + 1;
      while (m <= count && hasProperty(cell, m, *run)) {
        encoded += textOf(cell, m);
        ++m;
      }
      encoded += run->close;
      k = m;
    }
    if (found) return encoded;
    return std::nullopt;
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

std::u16string TrimCellText(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace gw::excel2cad
