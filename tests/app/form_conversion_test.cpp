// Conversions run from the window, against the in-memory CAD program, spreadsheet and word
// processor: the window is the run's port (lock, slide-away, gauge, foreground, pumping).
#include <gtest/gtest.h>

#include <QMenu>

#include "app/conversion_bindings.h"
#include "app/status_bar.h"
#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/word/word_application.h"
#include "tests/app/form_fixture.h"
#include "widgets/pie_gauge.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// Answers from the scripted queue; runs `onCorner` when the second corner is asked for (the
// user is working in the CAD program then, with the window slid away and locked).
class WatchedPicks : public cad::PickSource {
 public:
  // Keeps a reference to the queue, so the queue must outlive this object. In these tests the
  // queue belongs to the CAD application held by the fixture.
  WatchedPicks(cad::ScriptedPicks& queue, std::function<void()> onCorner)
      : queue_(queue), onCorner_(std::move(onCorner)) {}
  std::optional<cad::Point3> pick(const cad::PickRequest& request) override {
    // The callback runs before the answer is taken from the queue. It therefore sees the window
    // exactly as it is while the run waits for the second corner.
    if (request.kind == cad::PickRequest::Kind::Corner && onCorner_) onCorner_();
    return queue_.pick(request);
  }

 private:
  cad::ScriptedPicks& queue_;
  std::function<void()> onCorner_;
};

// Members are built in declaration order: f first, then the three applications, so the window
// exists before any application does. The prepare lambda swaps the fixture's recording handlers
// for programConversions(), so real conversions run.
class WindowRun : public ::testing::Test {
 protected:
  WindowRun()
      : f([](FormServices& services, FormFixture&) {
          services.conversions = programConversions();
        }) {
    sheet = sheetApp->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    f.form->show();
  }
  // Revokes every registration so that a later test cannot find this test's applications in the
  // running-object table.
  ~WindowRun() override {
    for (auto cookie : cookies) runningObjects().revoke(cookie);
  }
  // Each start registers an application under the name a conversion looks it up by. A test that
  // skips one of these calls exercises the path where that program is not running.
  void startCad() { cookies.push_back(cad::registerRunning(cadApp, "AutoCAD.Application")); }
  void startSheet() { cookies.push_back(sheetApp->registerAs("Excel.Application")); }
  void startWord() { cookies.push_back(wordApp->registerAs("Word.Application")); }

  // A rows × columns table from B2 with a letter in each cell, selected.
  void table(int rows, int columns) {
    // Columns 2 to 1+columns become 50 wide and rows 2 to 1+rows become 20 high. For table(2, 2)
    // the cells B2:C3 hold a, b, c and d, since r*columns+c runs from 0 to 3.
    sheet->setColumnWidths(2, 1 + columns, 50.0);
    sheet->setRowHeights(2, 1 + rows, 20.0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        sheet->setValue({2 + r, 2 + c},
                        std::u16string(1, static_cast<char16_t>(u'a' + r * columns + c)));
    // For table(2, 2) this selects Area{2, 2, 3, 3}.
    sheet->select({sheet::Area{2, 2, 1 + rows, 1 + columns}});
  }
  // Queues two answers: the first corner, then the second.
  void pick(double x1, double y1, double x2, double y2) {
    cadApp->picks().push(x1, y1);
    cadApp->picks().push(x2, y2);
  }
  std::size_t count(cad::EntityKind kind) const {
    std::size_t n = 0;
    for (const cad::Entity& e : cadApp->drawing().entities()) n += e.kind == kind ? 1 : 0;
    return n;
  }
  int gauge(const char* name) { return f.find<widgets::TPieGauge>(name)->Progress(); }
  // A name may belong to an action, a menu or a widget, and they are tried in that order. A menu
  // reports through its menuAction(), which is what the lock disables.
  bool enabled(const char* name) {
    if (auto* action = f.form->findChild<QAction*>(name)) return action->isEnabled();
    if (auto* menu = f.form->findChild<QMenu*>(name)) return menu->menuAction()->isEnabled();
    return f.find<QWidget>(name)->isEnabled();
  }
  // The state every run must leave behind: commands enabled, the tab's cancel button disabled, the
  // window shown, the program not minimized and no conversion in progress.
  void expectUnlocked(const char* start, const char* cancel) {
    for (const char* name :
         {"TBExcel", "TBCAD", "TBWord", "TBGetManual", "TBAbout", "TBQuit", "MFile", start})
      EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled(cancel));
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_FALSE(f.form->program().isMinimized());
    EXPECT_FALSE(f.form->converting());
  }

  FormFixture f;
  std::shared_ptr<cad::Application> cadApp = cad::Application::create();
  std::shared_ptr<sheet::Application> sheetApp = sheet::Application::create();
  std::shared_ptr<word::Application> wordApp = word::Application::create();
  std::shared_ptr<sheet::Worksheet> sheet;
  std::vector<RunningObjectTable::Cookie> cookies;
};

TEST_F(WindowRun, ExcelToCadFromTheRoundButton) {
  startCad();
  startSheet();
  table(2, 2);
  // The rectangle is 100 wide and 40 high, matching 2 columns of 50 and 2 rows of 20.
  pick(0, 40, 100, 0);
  std::vector<std::string> duringPick;
  cadApp->usePickSource(std::make_shared<WatchedPicks>(cadApp->picks(), [&] {
    duringPick.push_back(f.form->isVisible() ? "shown" : "slid away");
    duringPick.push_back(enabled("TBExcel") ? "unlocked" : "locked");
    duringPick.push_back(enabled("DRBCanExcel") ? "cancel enabled" : "cancel disabled");
  }));
  f.find<widgets::TDdhRoundBtn>("DRBExcel")->click();

  // gtest builds the streamed message only when the check fails, so front() runs only when a box
  // was actually shown.
  EXPECT_TRUE(f.boxes.shown.empty()) << f.boxes.shown.front().text.toStdString();
  // While the user picks, the window is hidden, its commands are locked and only cancel is usable.
  EXPECT_EQ(duringPick, (std::vector<std::string>{"slid away", "locked", "cancel enabled"}));
  // One text entity per cell of the 2×2 table.
  EXPECT_EQ(count(cad::EntityKind::MText), 4u);
  EXPECT_EQ(gauge("GaugeExcel"), 100);
  expectUnlocked("DRBExcel", "DRBCanExcel");
  EXPECT_EQ(f.form->runState().cancelFlag, 0);
}

TEST_F(WindowRun, CancelPressedDuringTheRunStopsTheDrawing) {
  startCad();
  startSheet();
  table(3, 3);
  pick(0, 60, 150, 0);
  // The user presses Cancel; the click is served when the run next pumps messages.
  cadApp->usePickSource(std::make_shared<WatchedPicks>(cadApp->picks(), [this] {
    auto* cancel = f.find<widgets::TDdhRoundBtn>("DRBCanExcel");
    // Queued, so the click is delivered only when the run pumps messages, not inside the pick
    // call.
    QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
  }));
  f.action("TBExcel")->trigger();

  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_EQ(f.form->runState().cancelFlag, 1);
  // A full 3×3 table would give 9 entities. Fewer proves the run stopped early.
  EXPECT_LT(count(cad::EntityKind::MText), 9u);
  EXPECT_LT(gauge("GaugeExcel"), 100);
  expectUnlocked("DRBExcel", "DRBCanExcel");
}

TEST_F(WindowRun, WithoutTheCadProgramTheRunDoesNotStart) {
  startSheet();
  table(1, 1);
  f.action("MFileExcel")->trigger();
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].caption, "Gridwell");
  EXPECT_EQ(f.boxes.shown[0].text, "ACAD错误，你必须启动它！");
  // Nothing was drawn, and the window is still returned to its unlocked state.
  EXPECT_EQ(cadApp->drawing().size(), 0u);
  expectUnlocked("DRBExcel", "DRBCanExcel");
}

TEST_F(WindowRun, CadToExcelFromTheFileMenu) {
  startCad();
  startSheet();
  cadApp->drawing().addText(u"名称", {0.0, 10.0, 0.0}, 2.5);
  cadApp->drawing().addText(u"数量", {20.0, 10.0, 0.0}, 2.5);
  cadApp->drawing().addText(u"螺栓", {0.0, 0.0, 0.0}, 2.5);
  cadApp->drawing().addText(u"12", {20.0, 0.0, 0.0}, 2.5);
  // The corners (-5, 20) and (40, -5) enclose all four insertion points.
  pick(-5, 20, 40, -5);
  f.action("MFileCAD")->trigger();

  EXPECT_TRUE(f.boxes.shown.empty()) << f.boxes.shown.front().text.toStdString();
  // Text at y 10 lands in row 1 and text at x 0 in column 1, so the layout of the drawing is kept
  // in the sheet.
  EXPECT_EQ(sheet->displayText({1, 1}), u"名称");
  EXPECT_EQ(sheet->displayText({1, 2}), u"数量");
  EXPECT_EQ(sheet->displayText({2, 1}), u"螺栓");
  EXPECT_EQ(sheet->displayText({2, 2}), u"12");
  expectUnlocked("DRBCAD", "DRBCanCAD");
}

TEST_F(WindowRun, WordToCadFromTheToolbar) {
  startCad();
  startWord();
  wordApp->document().setText(u"表格之间往来的文字");
  wordApp->document().selectAll();
  pick(10, 100, 160, 40);
  f.action("TBWord")->trigger();

  EXPECT_TRUE(f.boxes.shown.empty()) << f.boxes.shown.front().text.toStdString();
  EXPECT_GT(count(cad::EntityKind::Text), 0u);
  EXPECT_EQ(gauge("GaugeWord"), 100);
  expectUnlocked("DRBWord", "DRBCanWord");
}

// Every row placed and text left over: the run is complete, and the status panel tells the
// user how many characters the picked rectangle could not hold.
TEST_F(WindowRun, WordToCadTellsOfTextThatDidNotFitInTheStatusPanel) {
  startCad();
  startWord();
  wordApp->document().setText(std::u16string(105, u'x'));
  wordApp->document().select(0, 105);  // 105 bytes, without the paragraph mark
  pick(0, 4.8, 178, 0);                // room for one row of 104 bytes
  f.action("TBWord")->trigger();

  EXPECT_TRUE(f.boxes.shown.empty());
  // The rectangle holds one row of 104, so 105 − 104 = 1 character is reported as not placed.
  EXPECT_EQ(count(cad::EntityKind::Text), 1u);
  EXPECT_EQ(f.find<TStatusBar>("StatusBar1")->panelText(0),
            QString::fromUtf8("选定区域放不下全部文字，1个字符未放入."));
  expectUnlocked("DRBWord", "DRBCanWord");
}

}  // namespace
}  // namespace gw::app
