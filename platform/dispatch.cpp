#include "platform/dispatch.h"

#include "platform/ascii_case.h"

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

bool sameMemberName(std::string_view a, std::string_view b) {
  return equalIgnoringAsciiCase(a, b);
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = foldAscii(c);
  return out;
}

}  // namespace gw
