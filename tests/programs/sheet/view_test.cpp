// What the grid shows of a workbook: merged areas as one cell, border lines by weight and
// colour, texts in their runs and alignment, texts spreading over empty neighbours.
#include <QFontMetricsF>

#include "window_fixture.h"

namespace gw::programs::sheet::testing {
namespace {

using gw::sheet::CellRef;

// The longest run of pixels of `colour` (within a tolerance) down one column of pixels.
int thicknessDown(const QImage& image, int x, int fromY, int toY,
                  const std::function<bool(QColor)>& is) {
  int best = 0, run = 0;
  for (int y = std::max(0, fromY); y < std::min(image.height(), toY); ++y) {
    run = is(image.pixelColor(x, y)) ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

bool dark(QColor c) {
  return c.red() < 80 && c.green() < 80 && c.blue() < 80;
}
bool red(QColor c) {
  return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

using ViewTest = SheetWindowTest;

TEST_F(ViewTest, TheMaterialsSheetShowsAsASpreadsheetShowsIt) {
  ASSERT_TRUE(window->openFile(kMaterials));
  window->resize(700, 400);
  QCoreApplication::processEvents();
  screenshot(QStringLiteral("materials"));
  const SheetFrame frame = view->frame();

  // The merged title spans B2:D2: one box, no grid line inside it.
  const CellBox* title = frame.boxAt({2, 3});
  ASSERT_TRUE(title);
  EXPECT_EQ(title->span, (gw::sheet::Area{2, 2, 2, 4}));
  const QPoint o = view->gridOrigin();
  EXPECT_EQ(QRect(title->rect.left, title->rect.top, title->rect.width(), title->rect.height())
                .translated(o),
            view->cellRect({2, 2}).united(view->cellRect({2, 4})));
  EXPECT_EQ(title->rect.width(), 117 + 89 + 61) << "16.71, 12.71 and 8.71 characters wide";
  EXPECT_EQ(title->rect.height(), 32) << "24 points";
  for (const GridSegment& g : frame.gridlines) {
    if (!g.horizontal && g.at > title->rect.left && g.at < title->rect.right) {
      EXPECT_FALSE(g.from < title->rect.bottom && g.to > title->rect.top)
          << "a grid line crosses the merged title at x " << g.at;
    }
  }

  // Border lines: the thick outline of the title, the thin inner lines, the medium red line
  // under each material, drawn 3, 1 and 2 pixels thick (measured with the selection's frame
  // out of the way).
  range("F10").call("Select");
  const QImage image = view->viewport()->grab().toImage();
  const QRect c4 = view->cellRect({4, 3});
  const QRect c3 = view->cellRect({3, 3});
  const QRect b2 = view->cellRect({2, 2});
  const int x = c4.center().x();
  EXPECT_EQ(thicknessDown(image, x, c4.bottom() - 4, c4.bottom() + 4, red), 2);
  EXPECT_EQ(thicknessDown(image, x, c3.bottom() - 4, c3.bottom() + 4, dark), 1);
  EXPECT_EQ(thicknessDown(image, b2.center().x(), b2.top() - 5, b2.top() + 4, dark), 3);
  bool sawMediumRed = false;
  for (const BorderSegment& b : frame.borders)
    if (b.border.weight == xlMedium) {
      EXPECT_EQ(strokeOf(b.border).rgb, 0xFF0000u) << "the file's indexed colour 10";
      EXPECT_GT(strokeOf(b.border).widthPx,
                strokeOf(gw::sheet::Border{xlContinuous, xlThin}).widthPx);
      sawMediumRed = true;
    }
  EXPECT_TRUE(sawMediumRed);

  // m² and H₂O: the script runs are smaller, the superscript higher and the subscript lower
  // than the text around them; the note's second run is underlined.
  const std::vector<PlacedRun> area = view->textRuns({5, 3});
  ASSERT_EQ(area.size(), 2u);
  EXPECT_EQ(area[0].text, QStringLiteral("10 m"));
  EXPECT_EQ(area[1].text, QStringLiteral("2"));
  EXPECT_LT(area[1].font.pixelSize(), area[0].font.pixelSize());
  EXPECT_LT(area[1].origin.y(), area[0].origin.y() - 2);
  const std::vector<PlacedRun> water = view->textRuns({4, 3});
  ASSERT_EQ(water.size(), 3u);
  EXPECT_LT(water[1].font.pixelSize(), water[0].font.pixelSize());
  EXPECT_GT(water[1].origin.y(), water[0].origin.y());
  EXPECT_EQ(water[2].origin.y(), water[0].origin.y());
  const std::vector<PlacedRun> note = view->textRuns({7, 2});
  ASSERT_EQ(note.size(), 2u);
  EXPECT_EQ(note[0].underline, 0);
  EXPECT_EQ(note[1].underline, 1);

  // Displayed texts and alignment: numbers in "0.00" at the right, headings centred, the
  // note at the top of its row.
  const std::vector<PlacedRun> count = view->textRuns({5, 4});
  ASSERT_EQ(count.size(), 1u);
  EXPECT_EQ(count[0].text, QStringLiteral("3.50"));
  const QRect d5 = view->cellRect({5, 4});
  EXPECT_NEAR(count[0].origin.x() + count[0].width, d5.right() + 1 - kTextPaddingPx, 1.0);
  const std::vector<PlacedRun> heading = view->textRuns({3, 3});
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_NEAR(heading[0].origin.x() + heading[0].width / 2, c3.left() + c3.width() / 2.0, 1.0);
  EXPECT_LT(note[0].origin.y(), view->cellRect({7, 2}).center().y()) << "aligned at the top";
}

TEST_F(ViewTest, TextsSpreadOverEmptyNeighboursAndWideNumbersShowHashes) {
  ASSERT_TRUE(window->openFile(kLayout));
  screenshot(QStringLiteral("layout"));
  const SheetFrame frame = view->frame();
  const CellBox* a1 = frame.boxAt({1, 1});
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->textRect.left, a1->rect.left);
  EXPECT_EQ(a1->textRect.right, frame.columnLeft(3)) << "over B1, up to C1's value";
  const CellBox* e3 = frame.boxAt({3, 5});
  ASSERT_TRUE(e3);
  EXPECT_LT(e3->textRect.left, e3->rect.left);
  EXPECT_GT(e3->textRect.right, e3->rect.right);
  const std::vector<PlacedRun> wide = view->textRuns({5, 1});
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_TRUE(wide[0].text.startsWith(QStringLiteral("###")));
  EXPECT_EQ(wide[0].text.count(QLatin1Char('#')), wide[0].text.size());
  const std::vector<PlacedRun> wrapped = view->textRuns({7, 3});
  EXPECT_GT(wrapped.size(), 2u) << "one run a line";
  EXPECT_EQ(frame.boxAt({2, 7}), nullptr) << "column G is hidden";

  // Dashed, double and thick lines.
  int dashed = 0, doubled = 0, thick = 0;
  for (const BorderSegment& b : frame.borders) {
    const BorderStroke s = strokeOf(b.border);
    dashed += s.dashes.empty() ? 0 : 1;
    doubled += s.doubled ? 1 : 0;
    thick += s.widthPx == 3 && !s.doubled ? 1 : 0;
  }
  EXPECT_EQ(dashed, 1);
  EXPECT_EQ(doubled, 1);
  EXPECT_EQ(thick, 1);
  ASSERT_EQ(frame.diagonals.size(), 1u);
  const CellBox* merged = frame.boxAt({15, 3});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->span, (gw::sheet::Area{14, 2, 16, 3}));
}

TEST_F(ViewTest, AScrolledViewOfALargeSheetShowsItsOwnCells) {
  gw::sheet::Worksheet& sheet = *window->workbook()->activeSheet();
  for (std::int32_t r = 1; r <= 200000; r += 7) sheet.setValue({r, 3}, double(r));
  view->scrollToCell({150000, 2});
  const SheetFrame frame = view->frame();
  EXPECT_EQ(frame.firstRow, 150000);
  EXPECT_LT(frame.lastRow - frame.firstRow, 60) << "only the rows in view";
  int shown = 0;
  for (const CellBox& box : frame.boxes) {
    EXPECT_EQ((box.span.top - 1) % 7, 0);
    EXPECT_GE(box.span.top, 150000);
    ++shown;
  }
  EXPECT_GT(shown, 2);
  const std::vector<PlacedRun> runs = view->textRuns(frame.boxes.front().span.topLeft());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text.toInt(), frame.boxes.front().span.top);
}

// A text far longer than the view (the spreadsheet holds up to 32,767 characters a cell) is
// placed only as far as it shows: it starts where a short text starts, reaches past the edge
// of the view, and a right-aligned one still ends at its cell's right edge.
TEST_F(ViewTest, ALongTextIsPlacedAsFarAsItShows) {
  gw::sheet::Worksheet& sheet = *window->workbook()->activeSheet();
  std::u16string text;
  for (int i = 0; i < 32767; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
  const QString whole = QString::fromStdU16String(text);
  sheet.setValue({1, 1}, text);
  sheet.setValue({3, 8}, text);
  sheet.setHorizontalAlignment({3, 8}, xlRight);
  window->resize(700, 400);
  QCoreApplication::processEvents();
  const int viewRight = view->viewport()->width();

  const std::vector<PlacedRun> left = view->textRuns({1, 1});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(whole.startsWith(left[0].text));
  EXPECT_LT(left[0].text.size(), 1000) << "only what shows is placed";
  EXPECT_EQ(left[0].origin.x(), view->cellRect({1, 1}).left() + kTextPaddingPx);
  EXPECT_GE(left[0].origin.x() + left[0].width, viewRight);

  const std::vector<PlacedRun> right = view->textRuns({3, 8});
  ASSERT_EQ(right.size(), 1u);
  EXPECT_TRUE(whole.endsWith(right[0].text));
  EXPECT_LT(right[0].text.size(), 1000);
  EXPECT_LE(right[0].origin.x(), view->gridOrigin().x());
  EXPECT_NEAR(right[0].origin.x() + right[0].width,
              view->cellRect({3, 8}).right() + 1 - kTextPaddingPx, 1.0)
      << "the text still ends at its cell's right edge";

  // Wrapped in a cell one line high, it places only the lines that reach into the cell: the
  // last, standing at the bottom.
  sheet.setValue({6, 2}, text);
  sheet.setWrapText({6, 2}, true);
  QCoreApplication::processEvents();
  const std::vector<PlacedRun> wrapped = view->textRuns({6, 2});
  ASSERT_FALSE(wrapped.empty());
  EXPECT_LE(wrapped.size(), 3u);
  EXPECT_TRUE(whole.endsWith(wrapped.back().text));
  EXPECT_LE(wrapped.back().origin.y(), view->cellRect({6, 2}).bottom());

  // Drawn, the long text looks as its first characters drawn alone, as far as they reach:
  // the cut is not seen.
  const QImage longOne = view->viewport()->grab().toImage();
  sheet.setValue({1, 1}, text.substr(0, 40));
  QCoreApplication::processEvents();
  const QImage shortOne = view->viewport()->grab().toImage();
  const std::vector<PlacedRun> shortRuns = view->textRuns({1, 1});
  ASSERT_EQ(shortRuns.size(), 1u);
  EXPECT_EQ(shortRuns[0].text.size(), 40) << "a text that shows whole is placed whole";
  // The last glyph may overhang its neighbour by a pixel or two: the end is left out.
  const QRect drawn(view->cellRect({1, 1}).left(), view->cellRect({1, 1}).top(),
                    static_cast<int>(shortRuns[0].origin.x() + shortRuns[0].width) - 3 -
                        view->cellRect({1, 1}).left(),
                    view->cellRect({1, 1}).height());
  EXPECT_EQ(longOne.copy(drawn), shortOne.copy(drawn));
}

}  // namespace
}  // namespace gw::programs::sheet::testing
