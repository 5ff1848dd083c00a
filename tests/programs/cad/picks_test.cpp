// Picks asked through automation and answered in the window: a click, a rubber band from the
// base point of a corner, Escape, a point typed into the command line.
#include "platform/async_call.h"
#include "window_fixture.h"

namespace gw::programs::cad::testing {
namespace {

// Every pick test starts with the materials drawing open.
class PickTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(window->openFile(materialsDrawing()));
  }

  // Asks the window's Utility for a pick as a caller that takes the answer later does.
  void ask(const char* member, std::vector<Arg> args) {
    // Clears the previous outcome so that a stale answer cannot pass for this pick.
    outcome.reset();
    // Keeping the arguments in the fixture lets them live as long as the test, not just this call.
    args_ = std::move(args);
    Variant utility = document().get("Utility");
    // The callback fills outcome only once the pick is answered or aborted, so an empty outcome
    // means the pick still waits.
    invokeAsync(*utility.toObject(), InvokeKind::Call, member, args_, nullptr,
                [this](CallOutcome o) { outcome = std::move(o); });
  }
  QPointF answered() const {
    return {outcome->get().array().toDoubles().at(0), outcome->get().array().toDoubles().at(1)};
  }
  QPoint screen(double x, double y) const { return view->toScreen(QPointF(x, y)).toPoint(); }
  // The call must have failed, and get() must rethrow it with the pick-aborted message.
  void expectAborted() const {
    ASSERT_TRUE(outcome && outcome->failed());
    try {
      outcome->get();
    } catch (const AutomationError& e) {
      EXPECT_EQ(std::string(e.what()), gw::cad::kPickAbortedMessage);
    }
  }

  std::optional<CallOutcome> outcome;

 private:
  std::vector<Arg> args_;
};

// Lit pixels of row y between x0 and x1 of a picture of the view.
int litPixels(const QImage& image, int y, int x0, int x1) {
  // Counts pixels whose red, green and blue all exceed 150, walking from the smaller x to the
  // larger with both ends included, so the order of x0 and x1 does not matter.
  int lit = 0;
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
    const QColor c = image.pixelColor(x, y);
    lit += c.red() > 150 && c.green() > 150 && c.blue() > 150 ? 1 : 0;
  }
  return lit;
}

TEST_F(PickTest, AClickAnswersThePointUnderTheCursor) {
  CommandLine* line = window->commandLine();
  ask("GetPoint", {Omitted, u"请选择左上角："});
  EXPECT_FALSE(outcome) << "the pick waits for the click";
  EXPECT_EQ(line->prompt(), QStringLiteral("请选择左上角："));
  EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);

  const QPoint at = screen(50, 50);
  QTest::mouseMove(view, at);
  // The coordinate display follows the cursor and shows x with four decimals.
  EXPECT_TRUE(line->coordinates().startsWith(QString::number(view->toWorld(at).x(), 'f', 4)));
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  ASSERT_TRUE(outcome && !outcome->failed());
  EXPECT_EQ(answered(), view->toWorld(at));
  // The answer may differ from 50 by at most one pixel in world units.
  EXPECT_NEAR(answered().x(), 50.0, 1.0 / view->pixelsPerUnit());
  EXPECT_EQ(line->prompt(), kIdlePrompt);
  // The history records the prompt, a space, and x,y with four decimals each.
  EXPECT_TRUE(line->history().endsWith(QStringLiteral("请选择左上角： ") +
                                       QString::number(answered().x(), 'f', 4) + "," +
                                       QString::number(answered().y(), 'f', 4)));
  EXPECT_NE(view->cursor().shape(), Qt::CrossCursor);
}

TEST_F(PickTest, ACornerShowsARubberBandFromItsBasePoint) {
  // The upper-left corner first, as a conversion asks, then the corner from it.
  ask("GetPoint", {Omitted, u"请选择左上角："});
  QTest::mouseClick(view, Qt::LeftButton, {}, screen(20, 95));
  ASSERT_TRUE(outcome && !outcome->failed());
  const QPoint base = view->toScreen(answered()).toPoint();
  ask("GetCorner", {outcome->get(), u"请选择右下角："});
  const QPoint corner = screen(150, 60);
  QTest::mouseMove(view, corner);
  const QImage banded = screenshot(QStringLiteral("corner-pick"));
  // The screenshot covers the window, so view positions are shifted by the view's offset inside
  // it.
  const QPoint offset = view->mapTo(window.get(), QPoint(0, 0));
  // With 3 pixels left out at each end, more than a quarter of the span must be lit. For example,
  // base x 100 and corner x 300 need more than 50 lit pixels.
  EXPECT_GT(litPixels(banded, base.y() + offset.y(), base.x() + offset.x() + 3,
                      corner.x() + offset.x() - 3),
            (corner.x() - base.x()) / 4)
      << "the band's top edge";
  EXPECT_GT(litPixels(banded, corner.y() + offset.y(), base.x() + offset.x() + 3,
                      corner.x() + offset.x() - 3),
            (corner.x() - base.x()) / 4)
      << "the band's bottom edge, at the cursor";

  QTest::mouseClick(view, Qt::LeftButton, {}, corner);
  ASSERT_TRUE(outcome && !outcome->failed());
  EXPECT_EQ(answered(), view->toWorld(corner));
  const QImage after = view->grab().toImage();
  // This grab is of the view alone, so no offset is added.
  EXPECT_EQ(litPixels(after, base.y(), base.x() + 3, corner.x() - 3), 0) << "the band is gone";
}

TEST_F(PickTest, EscapeAbortsThePickAsTheUserAbortDoes) {
  ask("GetPoint", {Omitted, u"请选择左上角："});
  // Escape in the view, or in the command line input, aborts the pick and writes *Cancel* after
  // the prompt.
  QTest::keyClick(view, Qt::Key_Escape);
  expectAborted();
  EXPECT_TRUE(window->commandLine()->history().endsWith(QStringLiteral("请选择左上角： *Cancel*")));

  ask("GetCorner", {Variant(makePoint(0, 0))});
  QTest::keyClick(window->commandLine()->input(), Qt::Key_Escape);
  expectAborted();

  QTest::keyClick(view, Qt::Key_Escape);  // nothing waits: nothing happens
  EXPECT_FALSE(picks->waiting());
}

TEST_F(PickTest, APointTypedIntoTheCommandLineAnswersThePick) {
  QLineEdit* input = window->commandLine()->input();
  ask("GetPoint", {});
  // Text that is no point leaves the pick waiting. "12.5, -3", with a blank after the comma, is
  // accepted.
  QTest::keyClicks(input, QStringLiteral("twelve"));
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_FALSE(outcome) << "no point: the pick still waits";
  QTest::keyClicks(input, QStringLiteral("12.5, -3"));
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_TRUE(outcome && !outcome->failed());
  EXPECT_EQ(answered(), QPointF(12.5, -3));
}

TEST_F(PickTest, GivenPointsAnswerFirstAndAPickDiesWithItsDrawing) {
  // A given point answers at once, without a click, and is logged with four decimals.
  picks->give({1, 2, 0});
  ask("GetPoint", {Omitted, "first"});
  ASSERT_TRUE(outcome && !outcome->failed());
  EXPECT_EQ(answered(), QPointF(1, 2));
  EXPECT_TRUE(window->commandLine()->history().endsWith(QStringLiteral("first 1.0000,2.0000")));

  ask("GetPoint", {Omitted, "second"});
  EXPECT_FALSE(outcome);
  // Starting a new drawing aborts the pick still waiting in the old one.
  window->newDrawing();
  expectAborted();
}

}  // namespace
}  // namespace gw::programs::cad::testing
