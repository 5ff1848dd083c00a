#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

TEST(MessageText, ValuesAreQuotedShortWholeAndReadable) {
  const std::pair<std::string, std::string> cases[] = {
      {"0;10", "'0;10'"},
      {std::string("a\0b", 3), "'a\\x00b'"},  // a NUL does not end the message
      {"\x1b[31mred", "'\\x1B[31mred'"},      // nor does a terminal escape act
      {"表格1", "'表格1'"},                   // whole characters kept
      {"\xD6\xD0", "'\\xD6\\xD0'"},           // bytes that are no UTF-8
      {std::string(10 << 20, 'x'), "'" + std::string(40, 'x') + "...'"},  // not 10 MB
      {std::string(39, 'x') + "表表", "'" + std::string(39, 'x') + "表...'"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(quotedValue(value), shown);
}

TEST(MessageText, NumbersInTheirShortestForm) {
  EXPECT_EQ(readableNumber(1e300), "1e+300");
  EXPECT_EQ(readableNumber(0.00001), "1e-05");
  EXPECT_EQ(readableNumber(-12.5), "-12.5");
  EXPECT_EQ(readableNumber(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(readableNumber(-1.0 / 0.0), "-inf");
}

}  // namespace
}  // namespace gw
