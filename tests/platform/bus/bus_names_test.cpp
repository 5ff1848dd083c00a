// The one mapping from ProgIDs to bus names that programs and callers share.
#include <gtest/gtest.h>

#include <string>

#include "platform/bus/bus_names.h"

namespace gw::bus {
namespace {

// Each case shows the rule: the ProgID is lowercased under the prefix; a character other than a
// letter or digit becomes an underscore and two lowercase hex digits per UTF-8 byte, as in a_b to
// a_5fb; an element that starts with a digit has it escaped, as 16 to _316; an empty element
// becomes a lone underscore.
TEST(BusNames, ProgIdsMapToValidNamesUnderOurPrefix) {
  const struct {
    const char* progId;
    const char* busName;
  } cases[] = {
      {"AutoCAD.Application", "org.gridwell.progid.autocad.application"},
      {"AutoCAD.Application.16", "org.gridwell.progid.autocad.application._316"},
      {"Excel.Application.8", "org.gridwell.progid.excel.application._38"},
      {"Word.Application", "org.gridwell.progid.word.application"},
      {"Single", "org.gridwell.progid.single"},
      {"a_b.c-d", "org.gridwell.progid.a_5fb.c_2dd"},
      {"x..y.", "org.gridwell.progid.x._.y._"},
      {"Ünï.Cödé", "org.gridwell.progid._c3_9cn_c3_af.c_c3_b6d_c3_a9"},
      {"has space.$1", "org.gridwell.progid.has_20space._241"},
  };
  for (const auto& c : cases) EXPECT_EQ(busNameOf(c.progId), c.busName) << c.progId;
}

TEST(BusNames, CaseDoesNotMatterAndDifferentProgIdsNeverShareAName) {
  EXPECT_EQ(busNameOf("AUTOCAD.application.16"), busNameOf("AutoCAD.Application.16"));
  // The escape character escapes itself, so a ProgID cannot pose as another one's escape.
  EXPECT_NE(busNameOf("a_"), busNameOf("a_5f"));
  EXPECT_NE(busNameOf("a.16"), busNameOf("a._316"));
  EXPECT_NE(busNameOf("a..b"), busNameOf("a._.b"));
}

// The prefix takes 20 characters: 230 x's give 250, within 255, and 240 give 260; 120 dots make
// 121 elements of one underscore, 241 characters plus 20, over the limit.
TEST(BusNames, NoNameForAnEmptyOrOverlongProgId) {
  EXPECT_EQ(busNameOf(""), std::nullopt);
  EXPECT_NE(busNameOf(std::string(230, 'x')), std::nullopt);
  EXPECT_EQ(busNameOf(std::string(240, 'x')), std::nullopt) << "more than 255 characters";
  EXPECT_EQ(busNameOf(std::string(120, '.')), std::nullopt) << "every empty element takes 2";
}

}  // namespace
}  // namespace gw::bus
