#include "cad2excel/format_runs.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"

namespace gw::cad2excel {

namespace {

constexpr std::size_t kMarkerChars = 4;  // two control characters and two digits

std::optional<std::int32_t> hexDigit(char16_t c) {
  const int value = hexDigitValue(c);
  if (value < 0) return std::nullopt;
  return value;
}

// The length after the marker at `at`: two digits, or one when the text ends after it.
std::optional<std::int32_t> runLength(std::u16string_view text, std::size_t at) {
  std::u16string_view digits = text.substr(std::min(text.size(), at + 2), 2);
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  for (char16_t c : digits) {
    std::optional<std::int32_t> d = hexDigit(c);
    if (!d) return std::nullopt;
    value = value * 16 + *d;
  }
  return value;
}

}  // namespace

std::u16string_view runMarker(RunKind kind) {
  switch (kind) {
    case RunKind::Superscript:
      return u"\u0001\u0001";
    case RunKind::Subscript:
      return u"\u0002\u0002";
    case RunKind::Underline:
      return u"\u0003\u0003";
  }
  return u"\u0001\u0001";
}

void ClearRunTable(FormatRunTable& table) {
  table.fill(FormatRun{});
}

std::u16string ExtractRunMarkers(std::u16string text, RunKind kind, FormatRunTable& table) {
  const std::u16string_view marker = runMarker(kind);
  auto freeEntry =
      std::find_if(table.begin(), table.end(), [](const FormatRun& run) { return run.isFree(); });
  std::size_t searchFrom = 0;
  for (std::size_t at; (at = text.find(marker, searchFrom)) != std::u16string::npos;) {
    std::optional<std::int32_t> length = runLength(text, at);
    if (!length) {
      searchFrom = at + 1;
      continue;
    }
    const auto start = static_cast<std::int32_t>(at + 1);
    for (FormatRun& run : table)
      if (!run.isFree() && run.Start > start) run.Start -= static_cast<std::int32_t>(kMarkerChars);
    if (freeEntry != table.end()) {
      *freeEntry = FormatRun{static_cast<std::int32_t>(kind), start, *length};
      ++freeEntry;
    }
    text.erase(at, kMarkerChars);
    // The character before the removed marker and the one now after it may form a marker.
    searchFrom = at > 0 ? at - 1 : 0;
  }
  return text;
}

}  // namespace gw::cad2excel
