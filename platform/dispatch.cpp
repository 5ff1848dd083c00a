/*
 * Compares and lowers member names by ASCII case only, through the shared ASCII case helpers.
 */
#include "platform/dispatch.h"

#include "platform/ascii_case.h"

namespace gw {

bool sameMemberName(std::string_view a, std::string_view b) {
  return equalIgnoringAsciiCase(a, b);
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = foldAscii(c);
  return out;
}

}  // namespace gw
