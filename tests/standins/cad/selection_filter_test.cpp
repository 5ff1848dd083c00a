/*
 * Tests WildcardPattern and SelectionFilter. Filters are built from (group code, value) pairs,
 * with code 0 used for type names, 8 for layers, 62 for a colour number and -4 for the bracketing
 * operators such as "<Or" and "Or>". A filter's nesting and codes are checked when it is built,
 * and a bad one throws AutomationError then, not later in accepts. SelectionFilter::fromArrays
 * builds the same from two parallel SafeArrays, whose lengths must agree and whose lower bound may
 * be 1.
 */
#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/cad/selection_filter.h"
#include "standins/cad/wildcard.h"

namespace gw::cad {
namespace {

struct PatternCase {
  const char16_t* pattern;
  const char16_t* text;
  bool matches;
};

// Patterns match the whole text regardless of case: commas separate alternatives, a leading "~"
// negates the pattern, "[~…]" negates a class, "#" takes a digit, "@" a letter, "." the "-" but
// not a letter, and "`" makes the next character literal. "*" also matches the empty string.
TEST(Wildcard, MatchesWithoutRegardToCase) {
  const PatternCase cases[] = {
      {u"Text", u"TEXT", true},
      {u"Text", u"MTEXT", false},
      {u"MText", u"MTEXT", true},
      {u"*Text", u"MTEXT", true},
      {u"?TEXT", u"MTEXT", true},
      {u"?TEXT", u"TEXT", false},
      {u"Text,MText", u"MTEXT", true},
      {u"LINE,TEXT", u"POLYLINE", false},
      {u"*POLYLINE", u"LWPOLYLINE", true},
      {u"LINE", u"LWPOLYLINE", false},
      {u"*LINE*", u"LWPOLYLINE", true},
      {u"~TEXT", u"MTEXT", true},
      {u"~TEXT", u"text", false},
      {u"[LM]*", u"LINE", true},
      {u"[~LM]*", u"LINE", false},
      {u"[a-c]x", u"Bx", true},
      {u"L#", u"L1", true},
      {u"L#", u"LA", false},
      {u"@@", u"ab", true},
      {u"Layer.1", u"Layer-1", true},
      {u"Layer.1", u"LayerA1", false},
      {u"`*", u"*", true},
      {u"`*", u"a", false},
      {u"*", u"", true},
      {u"a*b*c", u"axxbyyc", true},
      {u"a*b*c", u"axxbyy", false},
      {u"表*", u"表格线", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WildcardPattern(c.pattern).matches(c.text), c.matches)
        << utf16ToUtf8(c.pattern) << " vs " << utf16ToUtf8(c.text);
}

// Defaults to layer "0" and colour 256.
Entity entityOf(EntityKind kind, std::u16string layer = u"0", std::int16_t color = 256) {
  Entity e;
  e.kind = kind;
  e.layer = std::move(layer);
  e.color = color;
  return e;
}

// Every value becomes a string Variant, so the colour case below builds its int16 value directly.
SelectionFilter filterOf(std::vector<std::pair<std::int16_t, const char*>> items) {
  std::vector<FilterItem> list;
  for (auto& [code, value] : items) list.push_back({code, Variant(value)});
  return SelectionFilter(list);
}

// An Or of two one-item And groups; type names match regardless of case, and kinds such as
// polylines and lines are refused.
TEST(SelectionFilterTest, TheTableFilterTakesTextAndMTextOnly) {
  SelectionFilter f = filterOf({{-4, "<Or"},
                                {-4, "<And"},
                                {0, "Text"},
                                {-4, "And>"},
                                {-4, "<And"},
                                {0, "MText"},
                                {-4, "And>"},
                                {-4, "Or>"}});
  EXPECT_TRUE(f.accepts(entityOf(EntityKind::Text)));
  EXPECT_TRUE(f.accepts(entityOf(EntityKind::MText)));
  EXPECT_FALSE(f.accepts(entityOf(EntityKind::Polyline)));
  EXPECT_FALSE(f.accepts(entityOf(EntityKind::LightweightPolyline)));
  EXPECT_FALSE(f.accepts(entityOf(EntityKind::Line)));
}

// Worked XOR: onFrame matches both "Frame" and "*LINE" (POLYLINE), so it fails; textOnFrame
// matches the layer only and line matches the type only, so both pass. Lowercase "<not" is
// accepted as an operator.
TEST(SelectionFilterTest, OperatorsCombineTypeLayerAndColour) {
  Entity onFrame = entityOf(EntityKind::Polyline, u"Frame", 1);
  Entity textOnFrame = entityOf(EntityKind::Text, u"frame", 256);
  Entity line = entityOf(EntityKind::Line, u"0", 1);
  struct Case {
    const char* what;
    SelectionFilter filter;
    bool onFrame, textOnFrame, line;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"top level is AND", filterOf({{0, "POLYLINE"}, {8, "FRAME"}}), true, false, false});
  cases.push_back({"NOT", filterOf({{-4, "<not"}, {0, "TEXT"}, {-4, "not>"}}), true, false, true});
  cases.push_back({"XOR", filterOf({{-4, "<XOR"}, {8, "Frame"}, {0, "*LINE"}, {-4, "XOR>"}}), false,
                   true, true});
  {
    std::vector<FilterItem> byColour{{62, Variant(std::int16_t{1})}};
    cases.push_back({"colour", SelectionFilter(byColour), true, false, true});
  }
  cases.push_back({"empty filter", SelectionFilter(), true, true, true});
  for (const auto& c : cases) {
    EXPECT_EQ(c.filter.accepts(onFrame), c.onFrame) << c.what;
    EXPECT_EQ(c.filter.accepts(textOnFrame), c.textOnFrame) << c.what;
    EXPECT_EQ(c.filter.accepts(line), c.line) << c.what;
  }
}

// Each malformed list throws as soon as it is turned into a filter.
TEST(SelectionFilterTest, MalformedFiltersRaiseWhenBuilt) {
  const std::vector<std::vector<std::pair<std::int16_t, const char*>>> bad = {
      {{-4, "<Or"}, {0, "Text"}},                               // never closed
      {{0, "Text"}, {-4, "And>"}},                              // closes nothing
      {{-4, "<Or"}, {0, "Text"}, {-4, "And>"}},                 // closes the wrong group
      {{-4, "<Xor"}, {0, "Text"}, {-4, "Xor>"}},                // XOR of one
      {{-4, "<Not"}, {0, "Text"}, {0, "MText"}, {-4, "Not>"}},  // NOT of two
      {{-4, "<And"}, {-4, "And>"}},                             // nothing to AND
      {{-4, "<Maybe"}, {0, "Text"}, {-4, "Maybe>"}},            // no such operator
      {{-4, "Or"}},                                             // neither opens nor closes
      {{1, "abc"}},                                             // unsupported group code
  };
  for (std::size_t i = 0; i < bad.size(); ++i)
    EXPECT_THROW(filterOf(bad[i]), AutomationError) << "case " << i;
}

// The mismatch message names both counts; arrays with lower bound 1 are accepted and give a
// working filter.
TEST(SelectionFilterTest, ArraysMustHaveTheSameLength) {
  auto types = SafeArray::ofInt16({0, 8});
  auto data = SafeArray::ofVariants({Variant("TEXT")});
  try {
    SelectionFilter::fromArrays(types, data);
    FAIL() << "lengths differ";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "Invalid selection filter: FilterType has 2 items and FilterData 1");
  }
  auto oneBased = SafeArray::ofVariants({Variant("TEXT")}, 1);
  SelectionFilter f = SelectionFilter::fromArrays(SafeArray::ofInt16({0}, 1), oneBased);
  Entity text;
  text.kind = EntityKind::Text;
  EXPECT_TRUE(f.accepts(text));
}

}  // namespace
}  // namespace gw::cad
