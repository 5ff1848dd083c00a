/*
 * Compiles a wild-card pattern once into alternatives made of tokens, then matches text against
 * them. The constructor splits the pattern at unescaped commas, compile turns each piece into
 * tokens with letters folded to upper case, Token::accepts tests one character, and
 * Alternative::matches walks the text and the tokens together. A text matches when any alternative
 * matches it.
 */
#include "standins/cad/wildcard.h"

namespace gw::cad {

namespace {

// Folds only ASCII a-z; every other character, including non-ASCII letters, is compared as it is.
char16_t folded(char16_t c) {
  return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool isLetter(char16_t c) {
  char16_t u = folded(c);
  // Any code unit above 0x7F counts as a letter, whatever it is.
  return (u >= u'A' && u <= u'Z') || c > 0x7F;
}

}  // namespace

WildcardPattern::WildcardPattern(std::u16string_view pattern) {
  std::size_t start = 0;
  bool escaped = false;
  // Runs one step past the end so the last piece is closed there. A backtick skips the next
  // character, so "a`,b,c" gives the two alternatives "a`,b" and "c", and an empty pattern gives
  // one empty alternative.
  for (std::size_t i = 0; i <= pattern.size(); ++i) {
    if (i < pattern.size() && escaped) {
      escaped = false;
      continue;
    }
    if (i < pattern.size() && pattern[i] == u'`') {
      escaped = true;
      continue;
    }
    if (i == pattern.size() || pattern[i] == u',') {
      alternatives_.push_back(compile(pattern.substr(start, i - start)));
      start = i + 1;
    }
  }
}

WildcardPattern::Alternative WildcardPattern::compile(std::u16string_view p) {
  Alternative alt;
  std::size_t i = 0;
  // A leading ~ negates the whole alternative rather than a single token.
  if (!p.empty() && p[0] == u'~') {
    alt.negated = true;
    i = 1;
  }
  using Kind = Token::Kind;
  for (; i < p.size(); ++i) {
    Token t;
    switch (p[i]) {
      case u'*':
        t.kind = Kind::Star;
        break;
      case u'?':
        t.kind = Kind::Any;
        break;
      case u'#':
        t.kind = Kind::Digit;
        break;
      case u'@':
        t.kind = Kind::Letter;
        break;
      case u'.':
        t.kind = Kind::Other;
        break;
      case u'`':
        t.ch = i + 1 < p.size() ? folded(p[++i]) : u'`';
        break;
      case u'[': {
        std::size_t close = p.find(u']', i + 1);
        if (close == std::u16string_view::npos) {
          t.ch = u'[';
          break;
        }
        t.kind = Kind::Set;
        std::size_t k = i + 1;
        if (k < close && p[k] == u'~') {
          t.negated = true;
          ++k;
        }
        for (; k < close; ++k) {
          char16_t low = folded(p[k]);
          char16_t high = low;
          // A range needs a character after the dash and before the closing bracket. So "[a-]"
          // holds a and - as single members, and "[0-9a]" is stored as the pairs 0-9 and a-a.
          if (k + 2 < close && p[k + 1] == u'-') {
            high = folded(p[k + 2]);
            k += 2;
          }
          t.set.push_back(low);
          t.set.push_back(high);
        }
        i = close;
        break;
      }
      default:
        t.ch = folded(p[i]);
        break;
    }
    alt.tokens.push_back(std::move(t));
  }
  return alt;
}

bool WildcardPattern::Token::accepts(char16_t c) const {
  switch (kind) {
    case Kind::Literal:
      return folded(c) == ch;
    case Kind::Star:
    case Kind::Any:
      return true;
    case Kind::Digit:
      return isDigit(c);
    case Kind::Letter:
      return isLetter(c);
    case Kind::Other:
      return !isDigit(c) && !isLetter(c);
    case Kind::Set: {
      char16_t u = folded(c);
      bool in = false;
      for (std::size_t k = 0; k + 1 < set.size(); k += 2)
        if (u >= set[k] && u <= set[k + 1]) in = true;
      return in != negated;
    }
  }
  return false;
}

// Greedy matching with a return to the last star on a mismatch.
bool WildcardPattern::Alternative::matches(std::u16string_view text) const {
  std::size_t t = 0, s = 0;
  std::size_t starToken = tokens.size(), starText = 0;
  while (s < text.size()) {
    if (t < tokens.size() && tokens[t].kind == Token::Kind::Star) {
      starToken = t++;
      starText = s;
    } else if (t < tokens.size() && tokens[t].accepts(text[s])) {
      ++t;
      ++s;
    } else if (starToken < tokens.size()) {
      // On a mismatch, the last star takes one more character and matching resumes after it. For
      // example, A*C against ABC: C fails on B, the star takes B, and then C meets C.
      t = starToken + 1;
      s = ++starText;
    } else {
      return negated;
    }
  }
  while (t < tokens.size() && tokens[t].kind == Token::Kind::Star) ++t;
  // Trailing stars match the empty rest of the text, but a leftover ? or literal fails, so "A?"
  // does not match "A".
  return (t == tokens.size()) != negated;
}

bool WildcardPattern::matches(std::u16string_view text) const {
  for (const Alternative& a : alternatives_)
    if (a.matches(text)) return true;
  return false;
}

}  // namespace gw::cad
