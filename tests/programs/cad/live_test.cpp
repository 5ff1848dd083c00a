// The window while automation works in its drawing: entities appear as a run adds them, and
// a selection set is highlighted while it exists once its Highlight member asked for it.
#include <QCoreApplication>
#include <set>

#include "excel2cad/excel_to_cad.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "tests/support/recording_port.h"
#include "window_fixture.h"

namespace gw::programs::cad::testing {
namespace {

// Counts the view's paints and how many entities the drawing held at each.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* view, const gw::cad::Drawing& drawing) : drawing_(drawing) {
    view->installEventFilter(this);
  }
  std::set<std::size_t> sizesPainted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) sizesPainted.insert(drawing_.size());
    return false;
  }

 private:
  const gw::cad::Drawing& drawing_;
};

int pixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

using LiveTest = WindowTest;

TEST_F(LiveTest, EntitiesAddedByAConversionAppearWhileItRuns) {
  auto excel = sheet::Application::create();
  auto book = sheet::xlsx::WorkbookFile::open(GW_TEST_DOCUMENTS "/materials.xlsx");
  book.addTo(*excel);
  const auto cookie = excel->registerAs("Excel.Application");
  picks->give({0, 100, 0});
  picks->give({200, 0, 0});

  const gw::cad::Drawing& drawing = window->drawing()->application()->drawing();
  PaintWatch watch(view, drawing);
  gw::testing::RecordingPort port;
  bool midway = false;
  port.onPump = [&] {
    // A caller that leaves the program time between its calls sees every stage painted: a
    // paint paced after the one before comes once its pause is over.
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitFor([&] { return !view->repaintPending(); }));
    QCoreApplication::processEvents();
    if (!midway && drawing.size() >= 12) {
      screenshot(QStringLiteral("live-run-midway"));
      midway = true;
    }
  };
  automation::RunState state;
  excel2cad::RunExcelToCad(state, port);
  runningObjects().revoke(cookie);

  EXPECT_EQ(port.status, "完成制表.");
  const std::size_t drawn = drawing.size();
  EXPECT_GT(drawn, 20u) << "14 texts and their borders";
  EXPECT_TRUE(window->isWindowModified());
  // The view was painted again and again as the table grew, not once at the end.
  EXPECT_GT(std::count_if(watch.sizesPainted.begin(), watch.sizesPainted.end(),
                          [&](std::size_t n) { return n > 0 && n < drawn; }),
            5);
  EXPECT_TRUE(waitFor([&] { return watch.sizesPainted.count(drawn) == 1; }));
  screenshot(QStringLiteral("live-run-done"));
}

TEST_F(LiveTest, ASelectionSetIsHighlightedOnlyWhenAskedAndWhileItExists) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  Variant set = document().get("SelectionSets").call("Add", {"XWriteSelect"});
  set.call("Select", {1, Variant(makePoint(0, 100)), Variant(makePoint(100, 50))});
  std::vector<gw::cad::EntityId> expected;
  for (std::int32_t i = 0; i < set.get("Count").toInt32(); ++i) {
    const std::string handle = set.get("Item", {i}).get("Handle").toUtf8();
    expected.push_back(*window->drawing()->application()->drawing().findHandle(handle));
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_FALSE(expected.empty());
  // Made through automation, the set is not highlighted (a run's sets would stay drawn as
  // dashed lines for the rest of the session).
  EXPECT_TRUE(view->highlighted().empty());
  EXPECT_EQ(pixelsOf(view->grab().toImage(), kHighlight), 0);
  set.call("Highlight", {true});
  EXPECT_EQ(view->highlighted(), expected);
  const QImage lit = screenshot(QStringLiteral("selection-highlight"), view);
  EXPECT_GT(pixelsOf(lit, kHighlight), 100);

  set.call("Delete");
  EXPECT_TRUE(view->highlighted().empty());
  EXPECT_EQ(pixelsOf(view->grab().toImage(), kHighlight), 0);
}

}  // namespace
}  // namespace gw::programs::cad::testing
