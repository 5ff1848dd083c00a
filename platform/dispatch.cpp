#include "platform/dispatch.h"

namespace gw {

Arg named(std::string name, Variant value) {
  Arg a(std::move(value));
  a.name = std::move(name);
  return a;
}

Arg byRef(Variant& target) {
  Arg a(Variant{});
  a.ref = &target;
  return a;
}

static char lowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool sameMemberName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  return true;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerChar(c);
  return out;
}

}  // namespace gw
