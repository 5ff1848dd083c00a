/*
 * Checks how written entries become stored cell values: valueFromEntry turns plain numbers and
 * TRUE or FALSE into numbers and booleans and keeps anything else as text, and automation writes
 * through Cells, Value and Value2 store what they get or refuse it. Further tests fill a range
 * from a scalar or a one-row array, drop rich-text runs while the cell format stays, keep texts in
 * a text-formatted cell, compare Clear with ClearContents, and show that a cleared or copied sheet
 * never answers from a cell that is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"
#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

// stored is a CellValue variant; the tests below read index 0 as a blank cell.
struct Entry {
  const char16_t* written;
  CellValue stored;
};

// Only an optional sign, digits, one point and an exponent with digits make a number: spaces,
// thousands separators, percent or currency signs, a lone point, a doubled sign, the overflowing
// 1e999 and inf all stay text, and a leading apostrophe is dropped to keep the rest as text.
TEST(ValueEntry, PlainNumbersBecomeNumbersAndEverythingElseStaysText) {
  const Entry cases[] = {
      {u"12.5", 12.5},
      {u"-3", -3.0},
      {u"+4", 4.0},
      {u"1e3", 1000.0},
      {u"2.5E-2", 0.025},
      {u".5", 0.5},
      {u"5.", 5.0},
      {u"001", 1.0},
      {u"-0", 0.0},
      {u"TRUE", true},
      {u"false", false},
      {u"", std::monostate{}},
      {u"'001", std::u16string(u"001")},
      {u"'", std::u16string(u"")},
      {u" 12", std::u16string(u" 12")},
      {u"12 ", std::u16string(u"12 ")},
      {u"1,234", std::u16string(u"1,234")},
      {u"12%", std::u16string(u"12%")},
      {u"$5", std::u16string(u"$5")},
      {u"1e", std::u16string(u"1e")},
      {u"e3", std::u16string(u"e3")},
      {u".", std::u16string(u".")},
      {u"+-1", std::u16string(u"+-1")},
      {u"1e999", std::u16string(u"1e999")},
      {u"=A1", std::u16string(u"=A1")},
      {u"H2O", std::u16string(u"H2O")},
      {u"\uFF11\uFF12", std::u16string(u"\uFF11\uFF12")},  // full-width digits are text
      {u"inf", std::u16string(u"inf")},
  };
  for (const auto& c : cases) {
    CellValue stored = valueFromEntry(c.written);
    EXPECT_EQ(stored, c.stored) << utf16ToUtf8(c.written);
  }
}

using ValueWrites = SheetTest;

// Automation writes follow the same entry rules: the text 001 stores the number 1, read back as a
// Double, while H2O stays text.
TEST_F(ValueWrites, CellsAndValueStoreWhatTheyAreGiven) {
  active.put("Cells", {2, 3}, Variant("001"));
  EXPECT_EQ(sheet->value({2, 3}), CellValue(1.0));
  EXPECT_EQ(cells(2, 3).get("Value").type(), VarType::Double);

  range("B3").put("Value", Variant("H2O"));
  EXPECT_EQ(range("B3").get("Value").toUtf8(), "H2O");
  // Value2 takes a 32-bit integer and reads it back as a double.
  range("B3").put("Value2", Variant(std::int32_t{7}));
  EXPECT_EQ(range("B3").get("Value2").toDouble(), 7.0);
  range("B3").put("Value", Variant(true));
  EXPECT_EQ(range("B3").get("Text").toUtf8(), "TRUE");
  range("B3").put("Value", Variant());
  EXPECT_TRUE(range("B3").get("Value").isEmpty());

  // Writing an object (the program itself) or a NaN raises instead of storing anything.
  EXPECT_THROW(range("B3").put("Value", program), AutomationError);
  EXPECT_THROW(range("B3").put("Value", Variant(std::nan(""))), AutomationError);
}

// A scalar fills all four cells of B3:C4 and leaves B5 blank; a one-row array of three repeats
// down each row of B7:E8, and column E, past the array's end, gets #N/A.
TEST_F(ValueWrites, AScalarFillsEveryCellAndAnArrayFillsEachRow) {
  range("B3:C4").put("Value", Variant("x"));
  for (CellRef ref : {CellRef{3, 2}, CellRef{3, 3}, CellRef{4, 2}, CellRef{4, 3}})
    EXPECT_EQ(sheet->value(ref), CellValue(std::u16string(u"x")));
  EXPECT_TRUE(sheet->value({5, 2}).index() == 0);

  range("B7:E8").put("Value",
                     SafeArray::ofVariants({Variant("1"), Variant("a"), Variant(true)}, 1));
  for (std::int32_t row : {7, 8}) {
    EXPECT_EQ(sheet->value({row, 2}), CellValue(1.0));
    EXPECT_EQ(sheet->value({row, 3}), CellValue(std::u16string(u"a")));
    EXPECT_EQ(sheet->value({row, 4}), CellValue(true));
    EXPECT_EQ(sheet->value({row, 5}), CellValue(CellError{u"#N/A"}));
  }
  EXPECT_THROW(range("B3:C4").get("Value"), AutomationError);  // a 2-D array is not carried
}

// The old runs go once a value is written, so the third character of CO2 is not subscript as H2O's
// was, while the centred alignment stays.
TEST_F(ValueWrites, WritingAValueDropsTheOldTextsRunsButKeepsTheCellFormat) {
  sheet->setRichText(
      {2, 2}, {{u"H", {}}, {u"2", Font{.position = VerticalPosition::Subscript}}, {u"O", {}}});
  sheet->setHorizontalAlignment({2, 2}, xlCenter);
  range("B2").put("Value", Variant("CO2"));
  EXPECT_TRUE(sheet->findCell({2, 2})->runs.empty());
  EXPECT_EQ(range("B2").get("Characters", {3, 1}).get("Font").get("Subscript").toBool(), false);
  EXPECT_EQ(range("B2").get("HorizontalAlignment").toInt32(), xlCenter);
}

// A cell formatted as text keeps a written text as it is; its NumberFormat reads back, and a
// number written into it stays a number, as in the spreadsheet program.
TEST_F(ValueWrites, ATextFormatKeepsWrittenTextsAsTheyAre) {
  cells(2, 2).put("NumberFormat", Variant("@"));
  EXPECT_EQ(cells(2, 2).get("NumberFormat").toString(), u"@");
  active.put("Cells", {2, 2}, Variant("010101001001"));
  EXPECT_EQ(sheet->value({2, 2}), CellValue(std::u16string(u"010101001001")));
  range("B2").put("Value", Variant("TRUE"));
  EXPECT_EQ(sheet->value({2, 2}), CellValue(std::u16string(u"TRUE")));
  range("B2").put("Value", Variant(12.0));
  EXPECT_EQ(sheet->value({2, 2}), CellValue(12.0));

  // C2:D2 take a format other than text, so the entry rules apply again and 007 becomes 7 in C2,
  // while 12 shows as 12.00 in D2.
  range("C2:D2").put("NumberFormat", Variant("0.00"));
  range("C2:D2").put("Value", Variant(12.0));
  EXPECT_EQ(sheet->displayText({2, 4}), u"12.00");
  range("C2").put("Value", Variant("007"));
  EXPECT_EQ(sheet->value({2, 3}), CellValue(7.0)) << "only the text format keeps texts";
}

// ClearContents empties B3 but keeps its right alignment; Clear on C3:E3 also resets alignment to
// xlGeneral and removes the merge D3:E3 inside it.
TEST_F(ValueWrites, ClearAndClearContents) {
  sheet->setValue({3, 2}, 5.0);
  sheet->setHorizontalAlignment({3, 2}, xlRight);
  sheet->setValue({3, 3}, 6.0);
  sheet->setHorizontalAlignment({3, 3}, xlRight);
  sheet->merge({3, 4, 3, 5});
  range("B3").call("ClearContents");
  EXPECT_TRUE(sheet->value({3, 2}).index() == 0);
  EXPECT_EQ(sheet->format({3, 2}).horizontalAlignment, xlRight);
  range("C3:E3").call("Clear");
  EXPECT_TRUE(sheet->value({3, 3}).index() == 0);
  EXPECT_EQ(sheet->format({3, 3}).horizontalAlignment, xlGeneral);
  EXPECT_TRUE(sheet->mergedAreas().empty());
}

}  // namespace
}  // namespace gw::sheet

namespace gw::sheet {
namespace {

// A cell read again and again, then cleared away with its formats, or the sheet copied: no
// read answers from the cell that was.
TEST(CellLookup, ACellClearedOrASheetCopiedIsNotReadFromWhatWasThere) {
  // findCell gives the same pointer on repeated reads; after A1 is cleared with its formats it
  // reads null, the copy taken before the clear still holds its own A1, and a new write reads back
  // 2.5.
  Worksheet sheet(u"Sheet1", Font{});
  const CellRef a1{1, 1};
  sheet.setValue(a1, CellValue(std::u16string(u"kept")));
  ASSERT_NE(sheet.findCell(a1), nullptr);
  ASSERT_EQ(sheet.findCell(a1), sheet.findCell(a1));
  Worksheet copy = sheet;
  sheet.clear(Area::of(a1), true);
  EXPECT_EQ(sheet.findCell(a1), nullptr);
  EXPECT_EQ(copy.value(a1), CellValue(std::u16string(u"kept")));
  EXPECT_NE(copy.findCell(a1), nullptr);
  sheet.setValue(a1, CellValue(2.5));
  EXPECT_EQ(sheet.value(a1), CellValue(2.5));
}

}  // namespace
}  // namespace gw::sheet
