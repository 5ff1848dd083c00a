// The Windows code pages that $DWGCODEPAGE names, character by character: 1252 from a table,
// 936 through the platform's converter, the others through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gw::cad::dxf {

inline constexpr int kCodePageWesternEurope = 1252;
inline constexpr int kCodePageSimplifiedChinese = 936;

// "ANSI_936" -> 936. A missing, unreadable or unsupported name is 1252, the CAD program's
// default.
int codePageFromName(std::string_view dwgCodePage);
// Whether characters of this code page can be converted here.
bool isSupportedCodePage(int codePage);

// The text, or nothing when any byte sequence is not a character of the code page.
std::optional<std::u16string> decodeStrict(int codePage, std::string_view bytes);
// Like decodeStrict, but a byte sequence that is no character becomes "?".
std::u16string decodeLenient(int codePage, std::string_view bytes);
// Appends the bytes of one character; false when the code page cannot hold it.
bool encodeChar(int codePage, char32_t ch, std::string& out);

// The code page of a "\M+n" escape's digit n (1 = 932, 2 = 950, 3 = 949, 4 = 1361, 5 = 936);
// 0 for any other digit.
int codePageOfMbcsDigit(char digit);

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

}  // namespace gw::cad::dxf
