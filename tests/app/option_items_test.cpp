/*
 * Checks each option item list's length and its entries at chosen indexes, which fix where the
 * list starts, ends and changes its step.
 */
#include "app/option_items.h"

#include <gtest/gtest.h>

namespace gw::app {
namespace {

TEST(OptionItems, ListsHaveTheirRangesAndSteps) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::size_t count;
    std::vector<std::pair<std::size_t, const char*>> samples;
  };
  // The samples fix the steps: 0.30 + 24 × 0.05 = 1.50 for the first list, and the width-to-height
  // list goes by 0.05 up to 2.00 at index 34 (1.00 + 20 × 0.05), then by 0.10 to 2.50 at index 39.
  const Case cases[] = {
      {"fill factor (Excel)",
       fillFactorExcelItems(),
       25,
       {{0, "0.30"}, {1, "0.35"}, {10, "0.80"}, {14, "1.00"}, {24, "1.50"}}},
      {"width to height",
       widthToHeightItems(),
       40,
       {{0, "0.30"}, {14, "1.00"}, {34, "2.00"}, {35, "2.10"}, {39, "2.50"}}},
      {"fill factor (Word)", fillFactorWordItems(), 10, {{0, "0.10"}, {4, "0.50"}, {9, "1.00"}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.items.size(), c.count) << c.name;
    for (auto [index, text] : c.samples) EXPECT_EQ(c.items[index], text) << c.name;
  }
}

}  // namespace
}  // namespace gw::app
