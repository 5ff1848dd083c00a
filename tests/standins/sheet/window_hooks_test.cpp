// What a program window hooks into: the observer of the workbook, told of every change that
// automation makes after it is made, and the storage behind the workbook's Save and SaveAs.
#include <string>
#include <vector>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

// Records each observer call as a short line, naming Sheet1 as 1 and any other sheet as 2, so the
// cases compare plain strings.
struct ChangeLog : WorkbookObserver {
  void cellsChanged(const Worksheet& s, const Area& area) override {
    lines.push_back(utf8(s) + " cells " + formatArea(area, false, false));
  }
  void layoutChanged(const Worksheet& s) override { lines.push_back(utf8(s) + " layout"); }
  void selectionChanged(const Worksheet& s) override {
    lines.push_back(utf8(s) + " selection " + formatAddress(s.selection().areas, false, false));
  }
  void sheetsChanged() override { lines.push_back("sheets"); }
  void activeSheetChanged() override { lines.push_back("active sheet"); }
  static std::string utf8(const Worksheet& s) { return s.name() == u"Sheet1" ? "1" : "2"; }
  std::vector<std::string> lines;
};

// Each case clears the log, makes one change through automation or the model, and expects exactly
// those calls in that order.
TEST_F(SheetTest, TheObserverHearsOfEveryKindOfChangeAfterItIsMade) {
  ChangeLog log;
  book->setObserver(&log);
  struct Case {
    std::function<void()> change;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases = {
      {[&] { range("B2").put("Value", "x"); }, {"1 cells B2"}},
      {[&] { range("A1:B2").put("HorizontalAlignment", xlCenter); }, {"1 cells A1:B2"}},
      {[&] {
         range("C3").call("Characters", {2, 1}).get("Font").put("Superscript", true);
       },
       {"1 cells C3"}},
      {[&] { range("C3").get("Borders", {kLastBorderIndex}).put("Weight", xlMedium); },
       {"1 cells C3:D3", "1 cells C3"}},
      {[&] { range("A1:A2").call("ClearContents"); }, {"1 cells A1:A2"}},
      {[&] { range("C:C").put("ColumnWidth", 12); }, {"1 layout"}},
      {[&] { range("4:5").put("RowHeight", 30); }, {"1 layout", "1 layout"}},
      {[&] { range("B7:C8").call("Merge"); }, {"1 layout"}},
      {[&] { range("B7").call("UnMerge"); }, {"1 layout"}},
      {[&] { range("D4:E6").call("Select"); }, {"1 selection D4:E6"}},
      {[&] { program.get("ActiveWorkbook").get("Worksheets", {2}).call("Activate"); },
       {"active sheet"}},
      {[&] { program.get("ActiveSheet").get("Range", {"A1"}).put("Value", 5); }, {"2 cells A1"}},
      {[&] { program.get("ActiveSheet").put("Name", u"汇总"); }, {"sheets"}},
      {[&] {
         // A sheet added through the model reports the sheet list and then its cell, named 2 since
         // ChangeLog calls every sheet but Sheet1 that.
         book->addSheet(u"Sheet3")->setValue({1, 1}, 1.0);
       },
       {"sheets", "2 cells A1"}},
      // Reading changes nothing.
      {[&] {
         // These reads must produce no call at all.
         range("B2").get("Text");
         range("C3").get("Font").get("Size");
       },
       {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    log.lines.clear();
    cases[i].change();
    EXPECT_EQ(log.lines, cases[i].told) << "case " << i;
  }
  // With the observer set back to null, model changes reach no one.
  book->setObserver(nullptr);
  log.lines.clear();
  sheet->setValue({1, 1}, 2.0);
  EXPECT_TRUE(log.lines.empty());
}

// Records Save and SaveAs calls; while failure holds a message, Save throws it as a
// std::runtime_error instead.
struct RecordingStorage : DocumentStorage {
  void save() override {
    if (!failure.empty()) throw std::runtime_error(failure);
    calls.push_back(u"save");
  }
  void saveAs(const std::u16string& path) override { calls.push_back(u"saveAs " + path); }
  std::vector<std::u16string> calls;
  std::string failure;
};

TEST_F(SheetTest, SaveAndSaveAsGoToTheStorageTheProgramGives) {
  Variant workbook = program.get("ActiveWorkbook");
  // Until useStorage gives the workbook a storage, Save raises.
  EXPECT_THROW(workbook.call("Save"), AutomationError) << "no file behind the workbook";
  auto storage = std::make_shared<RecordingStorage>();
  book->useStorage(storage);
  workbook.call("Save");
  workbook.call("SaveAs", {u"/tmp/表.xlsx"});
  // Method and argument names match regardless of case, the path comes from the named Filename,
  // and FileFormat leaves the recorded call as just the path.
  workbook.call("saveas", {named("Filename", "b.xlsx"), named("FileFormat", 51)});
  EXPECT_EQ(storage->calls,
            (std::vector<std::u16string>{u"save", u"saveAs /tmp/表.xlsx", u"saveAs b.xlsx"}));
  // SaveAs with no path, or with an empty one, raises.
  EXPECT_THROW(workbook.call("SaveAs"), AutomationError);
  EXPECT_THROW(workbook.call("SaveAs", {""}), AutomationError);

  storage->failure = "cannot write /x.xlsx: Permission denied";
  // The storage's runtime_error reaches the caller as an AutomationError with the same message.
  try {
    workbook.call("Save");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "cannot write /x.xlsx: Permission denied");
  }
  // Once the test releases its pointer, Save raises as the storage is gone.
  storage.reset();
  EXPECT_THROW(workbook.call("Save"), AutomationError) << "the storage has gone";
}

}  // namespace
}  // namespace gw::sheet
