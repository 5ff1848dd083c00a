#include "codecs/mtext/text_string_tokens.h"

namespace gw::mtext {

namespace {

// `at` is within `s`; most characters are told apart by their first test.
bool startsPercentCode(std::u16string_view s, std::size_t at) {
  return s[at] == u'%' && at + 2 < s.size() && s[at + 1] == u'%';
}

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

bool TextStringTokenizer::next(Token& token) {
  token = Token{};
  if (i_ >= s_.size()) return false;
  if (startsPercentCode(s_, i_) && readPercentCode(token)) return true;
  // Text runs to the next % that starts a code.
  const std::size_t start = i_;
  std::size_t end = s_.find(u'%', start + 1);
  while (end != std::u16string_view::npos && !startsPercentCode(s_, end))
    end = s_.find(u'%', end + 1);
  if (end == std::u16string_view::npos) end = s_.size();
  i_ = end;
  token.text = s_.substr(start, end - start);
  return true;
}

bool TextStringTokenizer::readPercentCode(Token& token) {
  const char16_t letter = s_[i_ + 2];
  switch (letter) {
    case u'u':
    case u'U':
    case u'o':
    case u'O':
    case u'k':
    case u'K':
      token.kind = TokenKind::Toggle;
      token.code = static_cast<char16_t>(letter | 0x20);  // lower case
      i_ += 3;
      return true;
    default:
      break;
  }
  if (std::u16string_view shown = percentCodeCharacter(letter); !shown.empty()) {
    token.text = shown;
    i_ += 3;
    return true;
  }
  if (i_ + 4 < s_.size() && isDigit(s_[i_ + 2]) && isDigit(s_[i_ + 3]) && isDigit(s_[i_ + 4])) {
    const int code = (s_[i_ + 2] - u'0') * 100 + (s_[i_ + 3] - u'0') * 10 + (s_[i_ + 4] - u'0');
    // A control character is no character to show: the code stays text.
    if (code < 0x20) return false;
    decoded_ = static_cast<char16_t>(code);
    token.text = std::u16string_view(&decoded_, 1);
    i_ += 5;
    return true;
  }
  return false;
}

}  // namespace gw::mtext
