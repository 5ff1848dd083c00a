/*
 * Checks SizeIndex, which holds a size for each listed line and answers a span with its total,
 * count, least and most, against a plain walk over a std::map holding the same sizes. The first
 * tests cover the empty index, removing a line, reversed spans and growth to far lines. Random
 * tests then compare many spans after each change, and another shows that sums depend only on the
 * sizes held now. The Worksheet tests drive row heights and column widths through setters, hiding,
 * resets, defaults and autofit, and check rowsHeight, columnsWidth and the common-size reads line
 * by line through checkSpan.
 */
#include "standins/sheet/size_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "standins/sheet/autofit.h"
#include "standins/sheet/worksheet.h"

namespace gw::sheet {
namespace {

// The summary of lines first..last of `sizes`, line by line.
SizeIndex::Summary plainSummary(const std::map<std::int32_t, double>& sizes, std::int32_t first,
                                std::int32_t last) {
  // Starts from a default Summary and folds in each listed line from first to last; lower_bound
  // skips lines before first, so a span with last below first keeps the default.
  SizeIndex::Summary s;
  for (auto it = sizes.lower_bound(first); it != sizes.end() && it->first <= last; ++it) {
    s.total += it->second;
    ++s.count;
    s.least = std::min(s.least, it->second);
    s.most = std::max(s.most, it->second);
  }
  return s;
}

// All four fields are compared exactly, so totals must match bit for bit, with no tolerance.
void expectSame(const SizeIndex::Summary& got, const SizeIndex::Summary& want) {
  EXPECT_EQ(got.total, want.total);
  EXPECT_EQ(got.count, want.count);
  EXPECT_EQ(got.least, want.least);
  EXPECT_EQ(got.most, want.most);
}

TEST(SizeIndex, NothingListedReadsNothing) {
  SizeIndex index;
  expectSame(index.over(1, kMaxRows), {});
  index.set(5, std::nullopt);  // taking away what was never given
  expectSame(index.over(1, kMaxRows), {});
  index.set(5, 30.0);
  expectSame(index.over(6, 4), {});
  expectSame(index.over(6, kMaxRows), {});  // past every listed line
}

TEST(SizeIndex, GrowingKeepsTheSizesHeld) {
  SizeIndex index;
  index.set(3, 20.25);
  index.set(1, 0.0);
  index.set(1000, 30.0);  // well past the first leaves
  expectSame(index.over(1, 1000), {50.25, 3, 0.0, 30.0});
  expectSame(index.over(2, 999), {20.25, 1, 20.25, 20.25});
  index.set(3, std::nullopt);
  expectSame(index.over(1, kMaxRows), {30.0, 2, 0.0, 30.0});
}

// Sizes in whole pixels are exact in binary, so the sums must match to the last bit in any
// order of adding.
TEST(SizeIndex, RandomChangesAgreeWithAPlainWalk) {
  // A fixed seed repeats the same steps on every run, so the step number in a failure trace can be
  // replayed.
  std::mt19937 rng(20240611);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  SizeIndex index;
  std::map<std::int32_t, double> sizes;
  for (int step = 0; step < 3000; ++step) {
    // Mostly the first lines, now and then a far one that makes the tree grow.
    std::int32_t line = pick(0, 20) == 0 ? pick(1, 5000) : pick(1, 200);
    // One change in four removes the line; the rest set a multiple of 0.75 from 0 to 409.5,
    // mirrored in the map.
    if (pick(0, 3) == 0) {
      index.set(line, std::nullopt);
      sizes.erase(line);
    } else {
      double size = pick(0, 546) * 0.75;
      index.set(line, size);
      sizes[line] = size;
    }
    for (int query = 0; query < 4; ++query) {
      // last may be first - 1, an empty span, and reaches first + 300, past the 200 lines most
      // changes touch.
      std::int32_t first = pick(1, 260), last = first + pick(-1, 300);
      SCOPED_TRACE(testing::Message() << "step " << step << ", lines " << first << ".." << last);
      expectSame(index.over(first, last), plainSummary(sizes, first, last));
    }
    expectSame(index.over(1, kMaxRows), plainSummary(sizes, 1, kMaxRows));
  }
}

// Sizes that binary fractions cannot hold: sums taken after any history of changes are the
// ones taken of the same sizes set afresh, so no rounding piles up as sizes come and go.
TEST(SizeIndex, SumsDependOnlyOnTheSizesHeldNow) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> anySize(0.0, 409.5);
  SizeIndex changed, fresh;
  for (int step = 0; step < 2000; ++step) changed.set(std::int32_t(rng() % 64) + 1, anySize(rng));
  for (std::int32_t line = 1; line <= 64; ++line) {
    if (line % 3 == 0) {
      changed.set(line, std::nullopt);
      continue;
    }
    // 0.1 * line + 1/3 has no exact binary form, so sums equal to fresh's show that no earlier
    // size leaves a trace in them.
    double size = 0.1 * line + 1.0 / 3.0;
    changed.set(line, size);
    fresh.set(line, size);
  }
  // Every span within 1..64 is compared, 2080 in all.
  for (std::int32_t first = 1; first <= 64; ++first)
    for (std::int32_t last = first; last <= 64; ++last) {
      SCOPED_TRACE(testing::Message() << "lines " << first << ".." << last);
      expectSame(changed.over(first, last), fresh.over(first, last));
    }
}

// ---- The worksheet's sums and common sizes, against a walk over its rows or columns ----

constexpr std::int32_t kTouched = 60;  // the operations below change lines 1..kTouched only

// Checks the span reads of lines first..last (the last one possibly far past kTouched, where
// every line takes the default) against adding and comparing the lines one by one.
template <class One, class Sum, class Common>
void checkSpan(std::int32_t first, std::int32_t last, std::int32_t end, const One& one,
               const Sum& sum, const Common& common) {
  SCOPED_TRACE(testing::Message() << "lines " << first << ".." << last);
  double total = 0.0;
  std::set<double> seen;
  // The walk stops at kTouched + 1 and counts the remaining lines as one product of line end's
  // size, e.g. first 50 to last kMaxRows walks 50..61 and adds one(kMaxRows) * (kMaxRows - 61).
  std::int32_t walked = std::min(last, kTouched + 1);
  for (std::int32_t line = first; line <= walked; ++line) {
    total += one(line);
    seen.insert(one(line));
  }
  if (last > walked) {
    total += one(end) * (last - walked);
    seen.insert(one(end));
  }
  EXPECT_EQ(sum(first, last), total);
  // A common size is expected only when the span holds a single distinct size; two or more give
  // nullopt.
  std::optional<double> shared;
  if (seen.size() == 1) shared = *seen.begin();
  EXPECT_EQ(common(first, last), shared);
}

// Returns one of a fixed list of texts, some of several lines, chosen by the given generator.
std::u16string someText(std::mt19937& rng) {
  static const std::u16string texts[] = {u"", u"7", u"Width", u"\u4E2D\u6587 text", u"a\nb\nc"};
  return texts[rng() % std::size(texts)];
}

// Rows 1..kTouched get wrapped text in column A and text in column B, with a font of size 20 on
// every fifth row's B cell, so autofit has differing heights to find.
TEST(WorksheetSizes, RowHeightsAfterRandomChangesAgreeWithARowByRowSum) {
  std::mt19937 rng(11);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto height = [&] { return pick(0, 546) * 0.75; };
  Worksheet sheet(u"Rows");
  for (std::int32_t row = 1; row <= kTouched; ++row) {
    sheet.setValue({row, 1}, someText(rng));
    sheet.setWrapText({row, 1}, true);
    if (row % 5 == 0) sheet.setFont({row, 2}, Font{.size = 20.0});
    sheet.setValue({row, 2}, someText(rng));
  }
  for (int step = 0; step < 600; ++step) {
    std::int32_t row = pick(1, kTouched), other = std::min(row + pick(0, 12), kTouched);
    // Cases 0-2 set one height with a random flag, 3-4 hide or show, 5 resets row..other, 6 sets
    // them all, 7 changes the default, 8 autofits A:B of those rows, and the rest now and then set
    // every row at once.
    switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        sheet.setRowHeight(row, height(), pick(0, 1) == 1);
        break;
      case 3:
      case 4:
        sheet.setRowHidden(row, pick(0, 1) == 1);
        break;
      case 5:
        sheet.resetRowHeights(row, other);
        break;
      case 6:
        sheet.setRowHeights(row, other, height());
        break;
      case 7:
        sheet.setDefaultRowHeight(height());
        break;
      case 8:
        autoFitRows(sheet, Area{row, 1, other, 2});
        break;
      default:
        if (pick(0, 4) == 0) sheet.setRowHeights(1, kMaxRows, height());  // the default
        break;
    }
    SCOPED_TRACE(testing::Message() << "step " << step);
    auto one = [&](std::int32_t r) { return sheet.rowHeight(r); };
    auto sum = [&](std::int32_t a, std::int32_t b) { return sheet.rowsHeight(a, b); };
    auto common = [&](std::int32_t a, std::int32_t b) { return sheet.commonRowHeight(a, b); };
    // Each step checks a short span, one row, a span to the last row and the whole sheet.
    std::int32_t first = pick(1, kTouched);
    checkSpan(first, first + pick(0, 20), kMaxRows, one, sum, common);
    checkSpan(first, first, kMaxRows, one, sum, common);
    checkSpan(first, kMaxRows, kMaxRows, one, sum, common);
    checkSpan(1, kMaxRows, kMaxRows, one, sum, common);
  }
}

// Mirrors the row test for columns over texts in row 1; it has no reset case, and autofit measures
// row 1 of column..other.
TEST(WorksheetSizes, ColumnWidthsAfterRandomChangesAgreeWithAColumnByColumnSum) {
  std::mt19937 rng(12);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto width = [&] { return pick(0, 400) * 0.75; };
  Worksheet sheet(u"Columns");
  for (std::int32_t column = 1; column <= kTouched; ++column)
    sheet.setValue({1, column}, someText(rng));
  for (int step = 0; step < 600; ++step) {
    std::int32_t column = pick(1, kTouched), other = std::min(column + pick(0, 12), kTouched);
    switch (pick(0, 6)) {
      case 0:
      case 1:
        sheet.setColumnWidth(column, width());
        break;
      case 2:
      case 3:
        sheet.setColumnHidden(column, pick(0, 1) == 1);
        break;
      case 4:
        sheet.setColumnWidths(column, other, width());
        break;
      case 5:
        sheet.setDefaultColumnWidth(width());
        break;
      default:
        autoFitColumns(sheet, Area{1, column, 1, other});
        break;
    }
    SCOPED_TRACE(testing::Message() << "step " << step);
    auto one = [&](std::int32_t c) { return sheet.columnWidth(c); };
    auto sum = [&](std::int32_t a, std::int32_t b) { return sheet.columnsWidth(a, b); };
    auto common = [&](std::int32_t a, std::int32_t b) { return sheet.commonColumnWidth(a, b); };
    std::int32_t first = pick(1, kTouched);
    checkSpan(first, first + pick(0, 20), kMaxColumns, one, sum, common);
    checkSpan(first, kMaxColumns, kMaxColumns, one, sum, common);
    checkSpan(1, kMaxColumns, kMaxColumns, one, sum, common);
  }
}

}  // namespace
}  // namespace gw::sheet
