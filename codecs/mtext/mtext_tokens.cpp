#include "codecs/mtext/mtext_tokens.h"

#include "platform/codepage936.h"
#include "platform/text.h"

namespace gw::mtext {

namespace {

// A %% code of a shown character starts at `at`.
bool percentCodeAt(std::u16string_view s, std::size_t at) {
  return at + 2 < s.size() && s[at] == u'%' && s[at + 1] == u'%' &&
         !percentCodeCharacter(s[at + 2]).empty();
}

bool endsPlainText(std::u16string_view s, std::size_t at) {
  const char16_t c = s[at];
  return mayStartCode(c) && (c != u'%' || percentCodeAt(s, at));
}

// Codes that take an argument up to the next ';'.
bool takesArgument(char16_t code) {
  switch (code) {
    case u'A':
    case u'C':
    case u'c':
    case u'F':
    case u'f':
    case u'H':
    case u'Q':
    case u'T':
    case u'W':
    case u'p':
      return true;
    default:
      return false;
  }
}

bool isToggle(char16_t code) {
  switch (code) {
    case u'L':
    case u'l':
    case u'O':
    case u'o':
    case u'K':
    case u'k':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::u16string_view percentCodeCharacter(char16_t letter) {
  switch (letter) {
    case u'd':
    case u'D':
      return u"\u00B0";
    case u'p':
    case u'P':
      return u"\u00B1";
    case u'c':
    case u'C':
      return u"\u00D8";
    case u'%':
      return u"%";
    default:
      return {};
  }
}

bool isPlainText(std::u16string_view contents) {
  for (std::size_t at = 0; at < contents.size(); ++at)
    if (endsPlainText(contents, at)) return false;
  return true;
}

bool MTextTokenizer::next(Token& token) {
  const std::size_t start = i_;
  const bool read = readToken(token);
  token.source = s_.substr(start, i_ - start);
  return read;
}

bool MTextTokenizer::readToken(Token& token) {
  token = Token{};
  if (i_ >= s_.size()) return false;
  const char16_t c = s_[i_];
  switch (c) {
    case u'\\':
      readCode(token);
      return true;
    case u'{':
      ++i_;
      token.kind = TokenKind::GroupOpen;
      return true;
    case u'}':
      ++i_;
      token.kind = TokenKind::GroupClose;
      return true;
    case u'\n':
      ++i_;
      token.kind = TokenKind::LineBreak;
      return true;
    case u'\r':
      // CR LF reads as one line break; a lone CR as nothing.
      ++i_;
      return readToken(token);
    default:
      break;
  }
  if (percentCodeAt(s_, i_)) {
    token.text = percentCodeCharacter(s_[i_ + 2]);
    i_ += 3;
    return true;
  }
  const std::size_t start = i_;
  ++i_;
  while (i_ < s_.size() && !endsPlainText(s_, i_)) ++i_;
  token.text = s_.substr(start, i_ - start);
  return true;
}

void MTextTokenizer::decoded(Token& token, std::u16string text) {
  decoded_ = std::move(text);
  token.kind = TokenKind::Text;
  token.text = decoded_;
}

std::u16string_view MTextTokenizer::argument() {
  std::size_t end = s_.find(u';', i_);
  if (end == std::u16string_view::npos) end = s_.size();
  std::u16string_view arg = s_.substr(i_, end - i_);
  i_ = end < s_.size() ? end + 1 : end;
  return arg;
}

void MTextTokenizer::readCode(Token& token) {
  if (i_ + 1 >= s_.size()) {  // a trailing backslash is text
    ++i_;
    token.text = u"\\";
    return;
  }
  const char16_t code = s_[i_ + 1];
  i_ += 2;
  if (takesArgument(code)) {
    token.kind = TokenKind::Property;
    token.code = code;
    token.text = argument();
    return;
  }
  if (isToggle(code)) {
    token.kind = TokenKind::Toggle;
    token.code = code;
    return;
  }
  switch (code) {
    case u'P':
      token.kind = TokenKind::LineBreak;
      return;
    case u'N':
      token.kind = TokenKind::ColumnBreak;
      return;
    case u'\\':
    case u'{':
    case u'}':
      token.text = s_.substr(i_ - 1, 1);
      return;
    case u'~':
      decoded(token, std::u16string(1, kNoBreakSpace));
      return;
    case u'S':
      readStack(token);
      return;
    case u'U':
      if (readUnicode(token)) return;
      break;
    case u'M':
      if (readMultiByte(token)) return;
      break;
    default:
      break;
  }
  // No code: the backslash is text and the character after it is read as usual.
  i_ -= 1;
  token.text = u"\\";
}

// \Sa^b; : the parts end at the first ';' that is not escaped; a backslash takes the character
// after it as it is. A stack without a separator keeps code 0 and all in `text`.
void MTextTokenizer::readStack(Token& token) {
  upper_.clear();
  lower_.clear();
  std::u16string* part = &upper_;
  token.kind = TokenKind::Stack;
  while (i_ < s_.size() && s_[i_] != u';') {
    const char16_t c = s_[i_++];
    if (c == u'\\' && i_ < s_.size()) {
      part->push_back(s_[i_++]);
      continue;
    }
    if (token.code == 0 && (c == u'^' || c == u'/' || c == u'#')) {
      token.code = c;
      part = &lower_;
      continue;
    }
    part->push_back(c);
  }
  if (i_ < s_.size()) ++i_;  // the ';'
  token.text = upper_;
  token.lower = lower_;
}

// \U+XXXX: exactly four hexadecimal digits, one UTF-16 unit (a character above U+FFFF is
// written as its two surrogates, each as a code of its own). False when no code follows.
bool MTextTokenizer::readUnicode(Token& token) {
  if (i_ + 5 > s_.size() || s_[i_] != u'+') return false;
  char16_t code = 0;
  for (std::size_t k = 1; k <= 4; ++k) {
    const int value = hexDigitValue(s_[i_ + k]);
    if (value < 0) return false;
    code = static_cast<char16_t>(code * 16 + value);
  }
  i_ += 5;
  decoded(token, std::u16string(1, code));
  return true;
}

// \M+nXXXX: two bytes of code page n. Only 5 (code page 936) is known; another page keeps the
// code as text, so that nothing is replaced by a character it may not be.
bool MTextTokenizer::readMultiByte(Token& token) {
  if (i_ + 6 > s_.size() || s_[i_] != u'+' || s_[i_ + 1] != u'5') return false;
  unsigned pair = 0;
  for (std::size_t k = 2; k < 6; ++k) {
    const int value = hexDigitValue(s_[i_ + k]);
    if (value < 0) return false;
    pair = pair * 16 + static_cast<unsigned>(value);
  }
  const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
  std::u16string text = fromCp936(std::string_view(bytes, 2));
  if (text.size() != 1 || text == u"?") return false;
  i_ += 6;
  decoded(token, std::move(text));
  return true;
}

}  // namespace gw::mtext
