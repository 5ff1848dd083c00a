#include "app/number_text.h"

#include <gtest/gtest.h>

namespace gw::app {
namespace {

TEST(NumberText, FollowsTheFieldGrammar) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"", false},     {" ", false},     {"   ", false},   {"+", false},    {"-", false},
      {"1,5", false},  {"0.5 ", false},  {" 0.5 ", false}, {"1e", false},   {"1e+", false},
      {"e3", false},   {"1.2.3", false}, {"--1", false},   {"1 e3", false}, {"\t1", false},
      {"0x10", false}, {"1e3.5", false}, {"abc", false},   {"１", false},   {"  0.5", true},
      {"1e3", true},   {"-.5", true},    {".", true},      {"0.0", true},   {"+1", true},
      {"1.", true},    {"1E-3", true},   {"-1e+07", true}, {"007", true},   {"  -0.15", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isNumberText(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
}  // namespace gw::app
