// Section, table, record and variable names match whatever the case of their ASCII letters,
// and only so: other bytes that differ in the case bit are different names.
#include <gtest/gtest.h>

#include <string_view>

#include "standins/cad/dxf/sections.h"

namespace dxf = gw::cad::dxf;

namespace {

TEST(SameName, IgnoresTheCaseOfAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"ENTITIES", "ENTITIES", true},
      {"*Model_Space", "*MODEL_SPACE", true},
      {"block_record", "BLOCK_RECORD", true},
      {"$HANDSEED", "$handseed", true},
      {"", "", true},
      {"HEADER", "TABLES", false},
      {"LAYER", "LAYERS", false},
      {"A@", "A`", false},      // '@' and '`' differ in the case bit but are no letters
      {"[X]", "{X}", false},    // nor '[' and '{', ']' and '}'
      {"0", "\x10", false},     // nor '0' and a control byte
      {"\xc4", "\xe4", false},  // nor the two cases of a letter outside ASCII
      {"Z", "z", true},
      {"A", "a", true},
      {"Z", "Y", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dxf::sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(dxf::sameName(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
