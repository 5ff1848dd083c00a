// UTF-8 / UTF-16 conversion between the program's own texts and automation strings.
#pragma once

#include <string>
#include <string_view>

namespace gw {

// Ill-formed input becomes U+FFFD; neither function depends on the process locale.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace gw
