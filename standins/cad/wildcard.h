// Wild-card patterns as selection filters take them, compared without regard to case:
//   *  any run of characters        ?  any one character
//   #  a digit                      @  a letter
//   .  a character that is neither a letter nor a digit
//   [abc] [a-z] one of the set      [~abc] one not in the set
//   `x a literal x                  ~pattern  anything the pattern does not match
//   a,b,c  any of the alternatives
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::cad {

class WildcardPattern {
 public:
  explicit WildcardPattern(std::u16string_view pattern);
  bool matches(std::u16string_view text) const;

 private:
  struct Token {
    enum class Kind { Literal, Star, Any, Digit, Letter, Other, Set };
    Kind kind = Kind::Literal;
    char16_t ch = 0;
    std::u16string set;  // pairs of range bounds
    bool negated = false;
    bool accepts(char16_t c) const;
  };
  struct Alternative {
    std::vector<Token> tokens;
    bool negated = false;
    bool matches(std::u16string_view text) const;
  };
  static Alternative compile(std::u16string_view alternative);

  std::vector<Alternative> alternatives_;
};

}  // namespace gw::cad
