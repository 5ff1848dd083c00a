// The user's selection is the application's Selection: made with the mouse and the keys and
// read through automation, and set through automation and shown.
#include <QLineEdit>
#include <QTabBar>
#include <map>

#include "window_fixture.h"

namespace gw::programs::sheet::testing {
namespace {

using SelectionTest = SheetWindowTest;

// Dragging B3 to D6 selects 4 rows by 3 columns, and the name box shows B3, the cell the drag
// began in.
TEST_F(SelectionTest, TheMouseAndTheKeysSelectWhatAutomationReads) {
  ASSERT_TRUE(window->openFile(kMaterials));
  drag("B3", "D6");
  EXPECT_EQ(selectionAddress(), "$B$3:$D$6");
  Variant selection = excel().get("Selection");
  EXPECT_EQ(selection.get("Rows").get("Count").toInt32(), 4);
  EXPECT_EQ(selection.get("Columns").get("Count").toInt32(), 3);
  EXPECT_EQ(window->nameBox()->text(), QStringLiteral("B3"));

  struct Step {
    std::function<void()> act;
    const char* address;
  };
  QWidget* v = view;
  // Each step starts from the selection the step before left, so the order matters. C7 belongs to
  // the merged B7:D7 and B2 to the merged title B2:D2, which is why shift-clicking B2 from C4
  // grows to B2:D4 and a step right from B2 lands in E2.
  const std::vector<Step> steps = {
      {[&] { press("C7"); }, "$B$7:$D$7"},  // a merged area is selected whole
      {[&] { press("C4"); }, "$C$4"},
      {[&] { press("D5", Qt::ShiftModifier); }, "$C$4:$D$5"},
      {[&] { press("B2", Qt::ShiftModifier); }, "$B$2:$D$4"},  // grown by the merged title
      {[&] { press("F9", Qt::ControlModifier); }, "$B$2:$D$4,$F$9"},
      {[&] {
         press("C4");
         QTest::keyClick(v, Qt::Key_Right);
       },
       "$D$4"},
      {[&] { QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier); }, "$D$4:$D$5"},
      {[&] { QTest::keyClick(v, Qt::Key_Left, Qt::ShiftModifier); }, "$C$4:$D$5"},
      {[&] {
         press("B7");
         QTest::keyClick(v, Qt::Key_Up);
       },
       "$B$6"},
      {[&] {
         press("B2");
         QTest::keyClick(v, Qt::Key_Right);
       },
       "$E$2"},  // past the title
      {[&] { QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier); }, "$A$1"},
      {[&] { QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier); }, "$1:$1048576"},
  };
  // The index in the message tells which step failed, since the addresses alone can repeat.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].act();
    EXPECT_EQ(selectionAddress(), steps[i].address) << "step " << i;
  }

  // Headers select whole columns and rows.
  const QRect c = view->cellRect({1, 3});
  // Half the grid origin's y is a point in the column header, above the first row, on C's centre.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(c.center().x(), view->gridOrigin().y() / 2));
  EXPECT_EQ(selectionAddress(), "$C:$C");
  const QRect r4 = view->cellRect({4, 1});
  // Half the grid origin's x falls in the row header, left of column A, on row 4's centre.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(view->gridOrigin().x() / 2, r4.center().y()));
  EXPECT_EQ(selectionAddress(), "$4:$4");
  EXPECT_EQ(excel().get("Selection").get("Rows").get("Count").toInt32(), 1);
}

// The colour most pixels inside a cell have: its background.
QColor background(const QImage& image, const QRect& r) {
  // A 3 px margin inside the cell keeps grid lines, borders and the selection frame out of the
  // count, so the most frequent colour is the fill.
  std::map<QRgb, int> counts;
  for (int y = r.top() + 3; y < r.bottom() - 3; ++y)
    for (int x = r.left() + 3; x < r.right() - 3; ++x) ++counts[image.pixel(x, y)];
  auto most = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  // A cell too small to keep any pixel inside the margin gives an invalid QColor.
  return most == counts.end() ? QColor() : QColor(most->first);
}

// Selecting C4:D6 through automation sets the sheet's one area and makes C4 active; D5 and C6
// share the selection shade, while the active cell C4 stays white.
TEST_F(SelectionTest, ASelectionSetThroughAutomationShows) {
  ASSERT_TRUE(window->openFile(kMaterials));
  range("C4:D6").call("Select");
  EXPECT_EQ(window->workbook()->activeSheet()->selection().areas,
            std::vector<gw::sheet::Area>{(gw::sheet::Area{4, 3, 6, 4})});
  EXPECT_EQ(window->nameBox()->text(), QStringLiteral("C4"));
  const QImage shown = view->viewport()->grab().toImage();
  const QColor white(Qt::white);
  const QColor shade = background(shown, view->cellRect({5, 4}));
  EXPECT_NE(shade, white) << "D5 is shaded";
  EXPECT_EQ(shade, background(shown, view->cellRect({6, 3})));
  EXPECT_EQ(background(shown, view->cellRect({4, 3})), white) << "the active cell is not";
  EXPECT_EQ(background(shown, view->cellRect({5, 2})), white) << "B5 is not selected";

  // The command line's --select, then a cell far down is brought into view.
  window->select(gw::sheet::parseAddress("B2:D7"));
  EXPECT_EQ(selectionAddress(), "$B$2:$D$7");
  screenshot(QStringLiteral("materials-selected"));
  range("K300").call("Select");
  // Selecting K300 through the window brings row 300 into view: the top-left row is at most 300
  // and the cell's rectangle meets the view.
  window->select(gw::sheet::parseAddress("K300"));
  EXPECT_LE(view->topLeft().row, 300);
  EXPECT_TRUE(view->rect().intersects(view->cellRect({300, 11})));
}

// Switching sheets and selecting cells change neither the content nor the modified flag.
// Activating the first worksheet through automation moves the tab bar back to index 0 and the view
// shows that sheet's A1.
TEST_F(SelectionTest, TheSheetTabsSwitchTheActiveSheetAndItsSelection) {
  ASSERT_TRUE(window->openFile(kLayout));
  ASSERT_EQ(window->tabs()->count(), 2);
  EXPECT_EQ(window->tabs()->tabText(1), QStringLiteral("Second"));
  window->tabs()->setCurrentIndex(1);
  EXPECT_EQ(excel().get("ActiveSheet").get("Name").toUtf8(), "Second");
  press("B2");
  EXPECT_EQ(excel().get("Selection").get("Worksheet").get("Name").toUtf8(), "Second");
  EXPECT_EQ(selectionAddress(), "$B$2");
  EXPECT_FALSE(window->isWindowModified()) << "another sheet or selection is no change";

  excel().get("ActiveWorkbook").get("Worksheets", {1}).call("Activate");
  EXPECT_EQ(window->tabs()->currentIndex(), 0);
  EXPECT_EQ(view->textRuns({1, 1}).front().text,
            QStringLiteral("A long text that spreads to the right"));
}

}  // namespace
}  // namespace gw::programs::sheet::testing
