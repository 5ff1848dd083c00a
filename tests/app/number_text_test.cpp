/*
 * Checks isNumberText against two tables. One holds strings the field grammar rejects: blanks,
 * lone signs, commas, trailing or inner spaces, hex and full-width digits. The other holds strings
 * it accepts: leading spaces, missing digits around the point and signed exponents.
 */
#include "app/number_text.h"

#include <gtest/gtest.h>

namespace gw::app {
namespace {

TEST(NumberText, FollowsTheFieldGrammar) {
  const char* notNumbers[] = {"",    " ",    "   ", "+",    "-",     "1,5", "0.5 ", " 0.5 ",
                              "1e",  "1e+",  "e",   "E-",   ".e",    "+e",  "e 5",  "1.2.3",
                              "--1", "1 e3", "\t1", "0x10", "1e3.5", "abc", "１"};
  // Digits missing before or after the point, or both, count as 0.
  const char* numbers[] = {"  0.5",  "1e3", "-.5",     ".",  "0.0", "+1",  "1.",   "1E-3",
                           "-1e+07", "007", "  -0.15", "e5", ".e1", "+e5", "-E-2", "  .E+0"};
  for (const char* text : notNumbers) EXPECT_FALSE(isNumberText(text)) << '"' << text << '"';
  for (const char* text : numbers) EXPECT_TRUE(isNumberText(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace gw::app
