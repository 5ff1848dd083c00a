#include "app/number_text.h"

namespace gw::app {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool isNumberText(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // The rest: digits, a "." with digits, an exponent, each of them optional; but not nothing.
  if (i == n) return false;
  while (i < n && isDigit(text[i])) ++i;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < n && isDigit(text[i])) ++i;
    if (i == digits) return false;
  }
  return i == n;
}

}  // namespace gw::app
