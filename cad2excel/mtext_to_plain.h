// MText contents with inline format codes turned into the plain text of a cell.
#pragma once

#include <string>
#include <string_view>

namespace gw::cad2excel {

// Works on the bytes of a system-code-page string, a two-byte character (a lead byte of 0x81
// to 0xFE and the byte after it) always as one: its second byte is never taken for a code
// character, and no cut splits it. The text before the first ";" is taken for
// the leading format code and dropped; of the pieces between the next semicolons (at most 19)
// each contributes its text before a "{\" group, before a "\H<digit>" height change, the
// stacked characters after "\S" without "^", or itself when it holds none of these codes.
// A string without any ";" carries no format code and comes back unchanged. Never fails.
std::string MTextToPlain(std::string_view mtext);

}  // namespace gw::cad2excel
