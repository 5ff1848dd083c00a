// The window's workbook: its title and the question before a changed workbook goes, writes
// through automation appearing as they are made, saving from the menu and through automation
// (read back by openpyxl), damaged files, recent workbooks and the running application.
#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <set>

#include "window_fixture.h"

namespace gw::programs::sheet::testing {
namespace {

// What openpyxl reads in a workbook; nothing when openpyxl is not installed.
std::optional<QJsonObject> openpyxlSummary(const QString& path) {
  // The script exits with 77 when openpyxl is missing, which pythonSummary turns into nothing.
  return programs::testing::pythonSummary(QStringLiteral(GW_TEST_SOURCE_DIR "/xlsx_summary.py"),
                                          path);
}

// Actions are found by object name; an unknown name gives a null pointer.
QAction* action(QWidget* window, const char* name) {
  return window->findChild<QAction*>(QString::fromLatin1(name));
}

// Counts the grid's paints.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
  int paints = 0;

 protected:
  // Returning false lets every paint go on to the viewport, so counting does not change what is
  // drawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

using WindowFileTest = SheetWindowTest;

TEST_F(WindowFileTest, WritesThroughAutomationAppearAsTheyAreMade) {
  ASSERT_TRUE(window->openFile(kMaterials));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("materials.xlsx[*] - gridwell-sheet"));
  EXPECT_FALSE(window->isWindowModified());
  PaintWatch watch(view->viewport());
  const QImage before = view->viewport()->grab().toImage();

  // Value, bold font and a thick border are each written through automation; the border is then
  // looked for as a thick horizontal line at row 5's top, F4's lower edge.
  range("F4").put("Value", u"新值");
  range("F4").get("Font").put("Bold", true);
  range("F4").get("Borders", {9}).put("Weight", xlThick);
  QCoreApplication::processEvents();
  EXPECT_GT(watch.paints, 0);
  EXPECT_TRUE(window->isWindowModified());
  const std::vector<PlacedRun> runs = view->textRuns({4, 6});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, QStringLiteral("新值"));
  EXPECT_TRUE(runs[0].font.bold());
  bool thick = false;
  for (const BorderSegment& b : view->frame().borders)
    thick = thick || (b.border.weight == xlThick && b.line.horizontal &&
                      b.line.at == view->frame().rowTop(5));
  EXPECT_TRUE(thick);

  // Setting F's width to 20 must widen F4's rectangle at once.
  const int widthBefore = view->cellRect({4, 6}).width();
  range("F:F").put("ColumnWidth", 20);
  EXPECT_GT(view->cellRect({4, 6}).width(), widthBefore);
  range("F4").call("Select");
  EXPECT_EQ(window->contentBar()->text(), QStringLiteral("新值"));
  // The kept picture of the viewport must differ from the one grabbed before the writes.
  EXPECT_NE(screenshot(QStringLiteral("written"), view->viewport()), before);

  // Typing into the bar writes the active cell as an entry.
  window->contentBar()->setText(QStringLiteral("42.5"));
  // Return commits the bar's text to the active cell F4, and "42.5" is read back as a number.
  QTest::keyClick(window->contentBar(), Qt::Key_Return);
  EXPECT_EQ(range("F4").get("Value").toDouble(), 42.5);
}

TEST_F(WindowFileTest, AStreamOfWritesIsPaintedAtAPaceAndItsEndIsShown) {
  ASSERT_TRUE(window->openFile(kMaterials));
  PaintWatch watch(view->viewport());
  // A caller writing cell after cell, the window's events turning between the calls as they
  // do when the calls come from another program.
  constexpr int kWrites = 300;
  Variant sheet = excel().get("ActiveSheet");
  for (int i = 0; i < kWrites; ++i) {
    // The last write, i = 299, goes to row 1 + 299 % 10 = 10 and column 2 + 29 % 10 = 11, K10,
    // which is why K10 must show "299".
    sheet.get("Cells", {1 + i % 10, 2 + (i / 10) % 10}).put("Value", i);  // over B1:K10
    QCoreApplication::processEvents();
  }
  // Fewer than 75 paints for 300 writes shows paints are spaced out rather than one per write.
  EXPECT_LT(watch.paints, kWrites / 4) << "a paint after every write";
  // The last write is shown once the pause after the last paint is over.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->repaintPending(); }, 5000));
  QCoreApplication::processEvents();
  const std::vector<PlacedRun> runs = view->textRuns({10, 11});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, QStringLiteral("299"));
  EXPECT_FALSE(view->repaintPending());
}

TEST_F(WindowFileTest, SavedWorkbooksKeepWhatTheyHeldAndReadInOtherPrograms) {
  ASSERT_TRUE(window->openFile(kLayout));
  // The untouched original is summarised first, so its parts can be compared with the saved
  // file's.
  const auto original = openpyxlSummary(kLayout);
  const QString saved = dir.filePath(QStringLiteral("布局 副本.xlsx"));
  range("D20").put("Value", u"added");
  drag("B3", "C4");

  savePath = saved;
  // Save As takes savePath as the dialog's answer; the new name must reach the title, the top of
  // the recent files and the automation workbook name.
  action(window.get(), "ActionSaveAs")->trigger();
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("布局 副本.xlsx[*] - gridwell-sheet"));
  EXPECT_EQ(window->recentFiles().value(0), QFileInfo(saved).absoluteFilePath());
  EXPECT_EQ(excel().get("ActiveWorkbook").get("Name").toUtf8(), "布局 副本.xlsx");

  // One more change saved through automation.
  range("E21").put("Value", 7);
  EXPECT_TRUE(window->isWindowModified());
  // Saving through automation clears the modified flag set by the write to E21.
  excel().get("ActiveWorkbook").call("Save");
  EXPECT_FALSE(window->isWindowModified());

  const auto summary = openpyxlSummary(saved);
  if (summary) {
    const QJsonObject layout = (*summary)["sheets"].toObject()["Layout"].toObject();
    const QJsonObject values = layout["values"].toObject();
    EXPECT_EQ(values["D20"].toString(), QStringLiteral("added"));
    EXPECT_EQ(values["E21"].toInt(), 7);
    EXPECT_EQ(values["A1"].toString(), QStringLiteral("A long text that spreads to the right"));
    EXPECT_EQ(layout["merged"].toArray().first().toString(), QStringLiteral("B14:C16"));
    // The selection made by dragging B3 to C4 is stored in the saved file.
    EXPECT_EQ(layout["selection"].toString(), QStringLiteral("B3:C4"));
    EXPECT_EQ(
        (*summary)["sheets"].toObject()["Second"].toObject()["values"].toObject()["A1"].toString(),
        QStringLiteral("on the second sheet"));
    ASSERT_TRUE(original);
    const QJsonObject before = (*original)["parts"].toObject(),
                      after = (*summary)["parts"].toObject();
    // These parts must come out of the summary equal to the original's.
    for (const char* untouched : {"docProps/app.xml", "docProps/core.xml", "xl/theme/theme1.xml",
                                  "xl/worksheets/sheet2.xml"})
      EXPECT_EQ(after[untouched], before[untouched]) << untouched << " is kept as it was";
  }

  // Reopening is checked whether or not openpyxl is installed; only then is the test marked
  // skipped.
  ASSERT_TRUE(window->openFile(saved));
  EXPECT_EQ(view->textRuns({20, 4}).front().text, QStringLiteral("added"));
  if (!summary) GTEST_SKIP() << "openpyxl is not installed: the saved workbook was not read back";
}

TEST_F(WindowFileTest, AChangedWorkbookAsksBeforeItGoes) {
  // A new window holds an unsaved Book1.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Book1[*] - gridwell-sheet"));
  range("A1").put("Value", "x");
  // No answer is queued, so the save question gets Cancel and the open is refused, leaving A1 as
  // it was.
  EXPECT_FALSE(window->openFile(kMaterials)) << "asked, cancelled";
  EXPECT_EQ(askedToSave, QStringList{QStringLiteral("Book1")});
  EXPECT_EQ(range("A1").get("Value").toUtf8(), "x");

  saveAnswers = {QMessageBox::Discard};
  ASSERT_TRUE(window->openFile(kMaterials));
  // After Discard the workbook was replaced and not changed since, so closing asks nothing and the
  // title falls back to the program name.
  EXPECT_TRUE(window->closeWorkbook()) << "unchanged: no question";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("gridwell-sheet"));
  // Still the running spreadsheet, now without a workbook.
  EXPECT_FALSE(excel().get("Name").toUtf8().empty());
  // The application object still answers, but asking for its active workbook throws while none is
  // open.
  EXPECT_THROW(excel().get("ActiveWorkbook"), AutomationError) << "no workbook";
  EXPECT_FALSE(action(window.get(), "ActionSave")->isEnabled());

  action(window.get(), "ActionNew")->trigger();
  range("B2").put("Value", 1);
  savePath = dir.filePath(QStringLiteral("kept"));
  saveAnswers = {QMessageBox::Save};
  // Closing asks about the changed new workbook, gets Save, and saves to savePath with .xlsx
  // added.
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kept.xlsx")))) << "saved, .xlsx added";
  const auto summary = openpyxlSummary(dir.filePath(QStringLiteral("kept.xlsx")));
  if (!summary) GTEST_SKIP() << "openpyxl is not installed: the saved workbook was not read back";
  EXPECT_EQ((*summary)["sheets"].toObject()["Sheet1"].toObject()["values"].toObject()["B2"].toInt(),
            1);
}

TEST_F(WindowFileTest, ADamagedOrMissingFileIsRefusedAndTheOpenWorkbookStays) {
  ASSERT_TRUE(window->openFile(kMaterials));
  // The same workbook object must still be open after each refused file.
  const auto before = window->workbook();
  const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PK\x03\x04 not really a workbook");
  file.close();
  EXPECT_FALSE(window->openFile(bad));
  ASSERT_EQ(errors.size(), 1);
  // The error text starts with "Cannot open " followed by the path.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open ") + bad))
      << errors[0].toStdString();
  EXPECT_EQ(window->workbook(), before);
  EXPECT_EQ(excel().get("ActiveWorkbook").get("Name").toUtf8(), "materials.xlsx");

  const QString gone = dir.filePath(QStringLiteral("gone.xlsx"));
  window->workbook()->saveTo(gone.toStdString());
  // Saving puts the path first among the recent files, so the recent menu's first action opens it.
  ASSERT_EQ(window->recentFiles().value(0), gone);
  QFile::remove(gone);
  // The file is gone, so opening it from the menu reports a second error and drops it from the
  // recent files.
  window->recentMenu()->actions().value(0)->trigger();
  EXPECT_EQ(errors.size(), 2);
  EXPECT_FALSE(window->recentFiles().contains(gone));
  EXPECT_EQ(window->workbook(), before);

  // A save that cannot be written leaves the workbook changed and says so.
  range("A1").put("Value", 1);
  savePath = dir.filePath(QStringLiteral("no such folder/x.xlsx"));
  // A path in a missing folder cannot be written: saveAs fails, a third error is reported and the
  // workbook stays modified.
  EXPECT_FALSE(window->saveAs());
  EXPECT_EQ(errors.size(), 3);
  EXPECT_TRUE(window->isWindowModified());
}

}  // namespace
}  // namespace gw::programs::sheet::testing
