/*
 * Checks A1-style address handling. The narrow and UTF-16 parsers reduce any written form to the
 * absolute form formatAddress reports, and every malformed or off-sheet address raises
 * AutomationError from each of them. Column numbers map to letters, and formatArea writes relative
 * forms on request. Through the SheetTest fixture, Cells, Rows, Columns, Range and Item are
 * checked against the sheet's limits and the kinds of argument they accept.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "sheet_fixture.h"
#include "standins/sheet/area_list.h"
#include "standins/sheet/cell_address.h"

namespace gw::sheet {
namespace {

struct AddressCase {
  const char* written;
  const char* absolute;  // as Address reports it
};

// Corners are put in order. A range spanning every column collapses to its rows, and one spanning
// every row collapses to its column. 1:1048576 spans both yet stays in the row form.
TEST(Address, ParsesAndReportsAbsoluteAddresses) {
  const AddressCase cases[] = {
      {"B3", "$B$3"},
      {"$B$3", "$B$3"},
      {"b$3", "$B$3"},
      {"B3:D5", "$B$3:$D$5"},
      {"$B$3:$D$5", "$B$3:$D$5"},
      {"D5:B3", "$B$3:$D$5"},  // corners in any order
      {"D3:B5", "$B$3:$D$5"},
      {"B:B", "$B:$B"},
      {"$B:$D", "$B:$D"},
      {"7:7", "$7:$7"},
      {"$3:$5", "$3:$5"},
      {"A1:XFD1", "$1:$1"},  // a full row is reported as one
      {"A1:A1048576", "$A:$A"},
      {"1:1048576", "$1:$1048576"},
      {"XFD1048576", "$XFD$1048576"},
      {"AA10,B3:D5,7:7", "$AA$10,$B$3:$D$5,$7:$7"},
  };
  for (const auto& c : cases) {
    // Each written form goes through all four entry points, so they must agree.
    EXPECT_EQ(formatAddress(parseAddress(c.written)), c.absolute) << c.written;
    // A range's own list holds one area in place and moves to the heap from the second on.
    EXPECT_EQ(formatAddress(parseRangeAddress(c.written)), c.absolute) << c.written;
    // Late-bound calls pass the address in UTF-16.
    EXPECT_EQ(formatAddress(parseRangeAddress(utf8ToUtf16(c.written))), c.absolute) << c.written;
    EXPECT_EQ(formatAddressUtf16(parseAddress(c.written)), utf8ToUtf16(c.absolute)) << c.written;
  }
}

// Besides bad syntax, the list holds row 0, a column past XFD, a row past 1048576, stray spaces, a
// sheet prefix and a third corner.
TEST(Address, RefusesMalformedAddressesAndCellsOffTheSheet) {
  for (const char* bad :
       {"",     "B",   "3",   "B3:", ":B3",    "B3:7", "B:7",       "B0", "XFE1", "A1048577", "B$",
        "$$B3", "B3$", "B 3", "B3 ", "B3,,C4", "B3,",  "Sheet1!B3", "1B", "B-3",  "B3:D5:F6"}) {
    EXPECT_THROW(parseAddress(bad), AutomationError) << '"' << bad << '"';
    EXPECT_THROW(parseRangeAddress(bad), AutomationError) << '"' << bad << '"';
    EXPECT_THROW(parseRangeAddress(utf8ToUtf16(bad)), AutomationError) << '"' << bad << '"';
  }
  // UTF-16 units whose low byte spells an ASCII letter or digit: Ł (U+0141) and ĳ (U+0133).
  for (const char16_t* bad : {u"\u01413", u"B\u0133", u"B3:\u0141\u0133"})
    EXPECT_THROW(parseRangeAddress(std::u16string_view(bad)), AutomationError);
}

// Letters count in bijective base 26: 27 = 1·26 + 1 gives AA, 702 = 26·26 + 26 gives ZZ, and 703
// runs over to AAA.
TEST(Address, ColumnLettersRoundTheAlphabet) {
  EXPECT_EQ(columnLetters(1), "A");
  EXPECT_EQ(columnLetters(26), "Z");
  EXPECT_EQ(columnLetters(27), "AA");
  EXPECT_EQ(columnLetters(702), "ZZ");
  EXPECT_EQ(columnLetters(703), "AAA");
  EXPECT_EQ(columnLetters(kMaxColumns), "XFD");
}

// Area is {top row, left column, bottom row, right column}. The second flag makes rows absolute
// and the third makes columns absolute. A full-row area has no column part, so the column flag
// adds no dollar to 7:7.
TEST(Address, RelativeFormsLeaveOutTheirDollars) {
  Area a{3, 2, 5, 4};
  EXPECT_EQ(formatArea(a, false, false), "B3:D5");
  EXPECT_EQ(formatArea(a, true, false), "B$3:D$5");
  EXPECT_EQ(formatArea(a, false, true), "$B3:$D5");
  EXPECT_EQ(formatAddressUtf16(std::vector<Area>{a, {7, 1, 7, kMaxColumns}}, false, true),
            u"$B3:$D5,7:7");
}

using Limits = SheetTest;

// Rows and columns count from 1 up to kMaxRows and kMaxColumns. Item counts from the range's
// top-left cell, so row kMaxRows from B3 lands on row kMaxRows + 2.
TEST_F(Limits, CellsOutsideTheSheetRaise) {
  EXPECT_THROW(cells(0, 1), AutomationError);
  EXPECT_THROW(cells(1, 0), AutomationError);
  EXPECT_THROW(cells(-1, 1), AutomationError);
  EXPECT_THROW(cells(kMaxRows + 1, 1), AutomationError);
  EXPECT_THROW(cells(1, kMaxColumns + 1), AutomationError);
  EXPECT_THROW(active.put("Cells", {0, 1}, Variant(5.0)), AutomationError);
  EXPECT_EQ(cells(kMaxRows, kMaxColumns).get("Address").toUtf8(), "$XFD$1048576");
  EXPECT_EQ(cells(1, 1).get("Address").toUtf8(), "$A$1");
  EXPECT_THROW(active.get("Rows", {0}), AutomationError);
  EXPECT_THROW(active.get("Columns", {kMaxColumns + 1}), AutomationError);
  EXPECT_THROW(range("B3").get("Item", {kMaxRows, 1}), AutomationError);  // runs off the bottom
}

// The malformed address raises as soon as the Range is asked for. Range also takes two corners, as
// text or as ranges, and spans both. Cells takes a column letter. Rows and Columns take a number
// or an address of their own kind only.
TEST_F(Limits, RangeAddressIsParsedWhenAsked) {
  EXPECT_THROW(range("B3:"), AutomationError);
  EXPECT_EQ(active.get("Range", {"B3", "D5"}).get("Address").toUtf8(), "$B$3:$D$5");
  EXPECT_EQ(active.get("Range", {range("D5"), range("B3:C4")}).get("Address").toUtf8(),
            "$B$3:$D$5");
  EXPECT_EQ(active.get("Cells", {4, "c"}).get("Address").toUtf8(), "$C$4");
  EXPECT_EQ(active.get("Rows", {"7:7"}).get("Address").toUtf8(), "$7:$7");
  EXPECT_EQ(active.get("Rows", {7}).get("Address").toUtf8(), "$7:$7");
  EXPECT_EQ(active.get("Columns", {"B"}).get("Address").toUtf8(), "$B:$B");
  EXPECT_EQ(active.get("Columns", {"B:D"}).get("Address").toUtf8(), "$B:$D");
  EXPECT_EQ(active.get("Columns", {3}).get("Address").toUtf8(), "$C:$C");
  EXPECT_THROW(active.get("Rows", {"B:B"}), AutomationError);
  EXPECT_THROW(active.get("Columns", {"7:7"}), AutomationError);
}

}  // namespace
}  // namespace gw::sheet
