#include "excel2cad/cell_text.h"

#include <vector>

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

// A character of the cell and the run it belongs to (nullptr: none).
struct RunCharacter {
  std::u16string text;
  const RunKind* run = nullptr;
};

bool isLineBreak(std::u16string_view text) {
  return text == u"\n" || text == u"\r";
}

bool isBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c > u' ') return false;
  return true;
}

// Characters that MTEXT reads as codes, written as literals. A stack (\S...;) also reads its
// separators and its end as codes.
void appendLiteral(std::u16string& out, std::u16string_view text, bool inStack) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\\P";
      continue;
    }
    const bool code = c == u'\\' || c == u'{' || c == u'}' ||
                      (inStack && (c == u'^' || c == u'/' || c == u'#' || c == u';'));
    if (code) out += u'\\';
    out += c;
  }
}

// The run of the character at `position`: the first kind that applies to it.
const RunKind* runAt(const Variant& cell, std::int32_t position) {
  for (const RunKind& kind : kRunKinds)
    if (hasProperty(cell, position, kind)) return &kind;
  return nullptr;
}

}  // namespace

std::u16string MTextLiteral(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  appendLiteral(out, text, false);
  return out;
}

std::optional<std::u16string> EncodeCellText(const Variant& cell) {
  std::vector<RunCharacter> characters;
  bool found = false;
  try {
    std::int32_t count = cell.get("Characters").get("Count").toInt32();
    // A cell without characters has no run to carry, however it is formatted: an empty
    // underlined cell would otherwise become the codes "{\L}" alone.
    if (count < 1) return std::nullopt;
    characters.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 1; k <= count; ++k) {
      const RunKind* run = runAt(cell, k);
      RunCharacter character{textOf(cell, k), run};
      // A line break ends a line of the text, never a stack or an underline.
      if (isLineBreak(character.text)) character.run = nullptr;
      found = found || character.run != nullptr;
      characters.push_back(std::move(character));
    }
  } catch (const AutomationError&) {
    return std::nullopt;
  }
  if (!found) return std::nullopt;

  // Blanks at either end are trimmed, as the displayed text is.
  std::size_t begin = 0;
  std::size_t end = characters.size();
  while (begin < end && isBlank(characters[begin].text)) ++begin;
  while (end > begin && isBlank(characters[end - 1].text)) --end;

  std::u16string encoded;
  for (std::size_t k = begin; k < end;) {
    const RunKind* run = characters[k].run;
    if (!run) {
      appendLiteral(encoded, characters[k].text, false);
      ++k;
      continue;
    }
    const bool stack = run->close != kUnderlineClose;
    encoded += run->open;
    for (; k < end && characters[k].run == run; ++k)
      appendLiteral(encoded, characters[k].text, stack);
    encoded += run->close;
  }
  return encoded;
}

std::u16string TrimCellText(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return std::u16string(text.substr(begin, end - begin));
}

}  // namespace gw::excel2cad
