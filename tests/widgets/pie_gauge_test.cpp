/*
 * Tests for the pie gauge: how progress maps to a truncated percentage, when a change of progress
 * repaints at once, and what render() draws. That covers the sector from twelve o'clock and the
 * percentage text drawn in the inverse of the colour beneath it.
 */
#include "widgets/pie_gauge.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>

namespace gw::widgets {
namespace {

TEST(PieGauge, PercentageIsTruncated) {
  struct Case {
    int min, max, progress, percent;
  };
  // The percentage is (progress − min) × 100 / (max − min), rounded down after clamping: 3 of 200
  // gives 1.5, so 1; 2 of 3 gives 66; 15 in 10..20 gives 50.
  const Case cases[] = {
      {0, 100, 0, 0},     {0, 100, 50, 50}, {0, 100, 100, 100}, {0, 200, 1, 0},
      {0, 200, 3, 1},     {0, 3, 1, 33},    {0, 3, 2, 66},      {10, 20, 15, 50},
      {0, 100, 150, 100}, {0, 100, -5, 0},  // clamped to the range
  };
  for (const Case& c : cases) {
    TPieGauge gauge;
    gauge.setRange(c.min, c.max);
    gauge.setProgress(c.progress);
    EXPECT_EQ(gauge.PercentDone(), c.percent) << c.min << ".." << c.max << " " << c.progress;
  }
}

// The default range is 0..100, as the clamping to 100 shows.
TEST(PieGauge, ProgressIsClampedToTheRange) {
  TPieGauge gauge;
  gauge.setProgress(150);
  EXPECT_EQ(gauge.Progress(), 100);
  gauge.setProgress(-5);
  EXPECT_EQ(gauge.Progress(), 0);
}

// Counts paint events without consuming them; returning false lets the gauge still paint.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(PieGauge, RepaintsAtOnceOnlyWhenTheShownPercentageChanges) {
  TPieGauge gauge;
  gauge.resize(125, 36);
  gauge.setRange(0, 200);
  gauge.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&gauge));
  PaintCounter counter;
  gauge.installEventFilter(&counter);
  const struct {
    int progress;
    int paints;  // after the assignment, without processing any event
  } steps[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {400, 3}, {300, 3}};
  for (const auto& step : steps) {
    // No event loop runs between steps, so a counted paint can only be one sent synchronously by
    // setProgress.
    gauge.setProgress(step.progress);
    EXPECT_EQ(counter.paints, step.paints) << step.progress;
  }
}

// The gauge is 125 × 36, so (90, 6) lies right of and above the centre and (35, 6) left of it. At
// 25 % only the upper-right quarter turns red.
TEST(PieGauge, DrawsTheSectorFromTwelveOClockClockwise) {
  TPieGauge gauge;
  gauge.resize(125, 36);
  const QColor disc(137, 217, 243);
  const QColor red(255, 0, 0);
  QImage empty = gauge.render();
  EXPECT_EQ(empty.pixelColor(1, 1), QColor(230, 230, 230));  // outside the ellipse
  EXPECT_EQ(empty.pixelColor(90, 6), disc);
  EXPECT_EQ(empty.pixelColor(35, 6), disc);

  gauge.setProgress(25);
  QImage quarter = gauge.render();
  EXPECT_EQ(quarter.pixelColor(90, 6), red);    // upper right
  EXPECT_EQ(quarter.pixelColor(35, 6), disc);   // upper left
  EXPECT_EQ(quarter.pixelColor(90, 30), disc);  // lower right
}

// The inverse is 255 minus each channel: red (255, 0, 0) becomes (0, 255, 255) and the disc (137,
// 217, 243) becomes (118, 38, 12). At 50 % the text crosses both halves, so both colours must
// appear.
TEST(PieGauge, ThePercentageShowsInTheInverseOfWhatIsBeneath) {
  TPieGauge gauge;
  gauge.resize(125, 36);
  gauge.setProgress(50);
  const QImage image = gauge.render();
  int invertedRed = 0;
  int invertedDisc = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      invertedRed += c == QColor(0, 255, 255) ? 1 : 0;
      invertedDisc += c == QColor(118, 38, 12) ? 1 : 0;
    }
  EXPECT_GT(invertedRed, 0);   // letters over the red half
  EXPECT_GT(invertedDisc, 0);  // letters over the blue half
}

}  // namespace
}  // namespace gw::widgets
