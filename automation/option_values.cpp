/*
 * Reads an option control's text through the window port and converts it to a double or an int32,
 * turning any failure into a ConversionError that quotes the text and names the control.
 */
#include "automation/option_values.h"

#include <charconv>
#include <string>

#include "automation/conversion_error.h"
#include "platform/automation_error.h"
#include "platform/message_text.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace gw::automation {

namespace {

[[noreturn]] void notA(std::string_view what, std::string_view control, const std::string& text) {
  throw ConversionError(quotedValue(text) + "不是有效的" + std::string(what) + "（" +
                        std::string(control) + "）");
}

}  // namespace

double numberOption(const WindowPort& port, std::string_view control) {
  std::string text = port.text(control);
  try {
    return Variant(utf8ToUtf16(text)).toDouble();
  } catch (const AutomationError&) {
    notA("数值", control, text);
  }
}

std::int32_t integerOption(const WindowPort& port, std::string_view control) {
  std::string text = port.text(control);
  std::size_t b = text.find_first_not_of(' ');
  std::size_t e = text.find_last_not_of(' ');
  if (b == std::string::npos) notA("整数", control, text);
  std::string_view digits(text.data() + b, e - b + 1);
  // from_chars takes no leading '+', so one is removed here; "+-5" is refused, since the rest
  // would otherwise read as -5.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') notA("整数", control, text);
  }
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Only spaces are trimmed, so "12a", "1 2" or a value beyond int32 fails here, while "  +42 "
  // gives 42.
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
    notA("整数", control, text);
  }
  return value;
}

}  // namespace gw::automation
