/*
 * Checks the Application object as seen through Variant. The tests cover registration in a
 * RunningObjectTable, Application and Workbook members, and call hooks that raise faults, run
 * actions and log calls. They also cover how long handed-out objects keep their model, which sheet
 * is active, and unique sheet names. They use the application, workbook, sheets and hooks of the
 * SheetTest fixture.
 */
#include <gtest/gtest.h>

#include "sheet_fixture.h"

namespace gw::sheet {
namespace {

using Program = SheetTest;

TEST_F(Program, RegistersUnderTheProgIdItIsGiven) {
  RunningObjectTable table;
  // Registers only under the given string; the cookie it returns is what revokes it.
  auto cookie = app->registerAs("Excel.Application.8", table);
  EXPECT_FALSE(table.isRegistered("Excel.Application"));
  // The lookup ignores case.
  Variant found(table.getActiveObject("excel.application.8"));
  EXPECT_EQ(found.get("ActiveWorkbook").get("Name").toUtf8(), "Book1");
  table.revoke(cookie);
  // Once revoked, the lookup throws.
  EXPECT_THROW(table.getActiveObject("Excel.Application.8"), AutomationError);
}

TEST_F(Program, ApplicationMembers) {
  EXPECT_EQ(program.get("Application").get("Name").toString(), app->name());
  EXPECT_EQ(program.get("ActiveSheet").get("Name").toUtf8(), "Sheet1");
  EXPECT_EQ(program.get("ActiveWorkbook").get("ActiveSheet").get("Name").toUtf8(), "Sheet1");
  // Worksheets takes a 1-based index; this workbook has two sheets, so index 3 throws.
  EXPECT_EQ(program.get("ActiveWorkbook").get("Worksheets", {2}).get("Name").toUtf8(), "Sheet2");
  EXPECT_THROW(program.get("ActiveWorkbook").get("Worksheets", {3}), AutomationError);
  EXPECT_THROW(program.get("ActiveWorkbook").get("Sheets", {"Nope"}), AutomationError);
  program.put("Visible", Variant(false));
  EXPECT_FALSE(app->visible());
  // Member names ignore case.
  EXPECT_FALSE(program.get("visible").toBool());
  EXPECT_EQ(program.get("Selection").get("Address").toUtf8(), "$A$1") << "a new sheet selects A1";
  // The application's Name cannot be written.
  EXPECT_THROW(program.put("Name", Variant("x")), AutomationError);
}

TEST_F(Program, AnApplicationWithoutWorkbooksHasNoSelection) {
  // A fresh application with no workbook throws wherever a workbook or sheet is needed.
  Variant empty = Application::create()->asVariant();
  EXPECT_THROW(empty.get("Selection"), AutomationError);
  EXPECT_THROW(empty.get("ActiveSheet"), AutomationError);
  EXPECT_THROW(empty.get("ActiveWorkbook"), AutomationError);
}

TEST_F(Program, ObjectsHandedOutShareTheApplicationsHooks) {
  range("B2").put("Value", Variant("H2O"));
  struct Case {
    const char* className;
    const char* member;
    std::function<void()> call;
  } cases[] = {
      {"Application", "Selection", [&] { program.get("Selection"); }},
      {"Worksheet", "Cells", [&] { cells(1, 1); }},
      {"Workbook", "Name", [&] { program.get("ActiveWorkbook").get("Name"); }},
      {"Range", "Columns", [&] { range("B2").get("Columns"); }},
      {"Range", "Text", [&] { range("B2").get("Text"); }},
      {"Range", "Select", [&] { range("B2").call("select"); }},
      {"Font", "Superscript", [&] { range("B2").get("Font").get("Superscript"); }},
      {"Characters", "Font",
       [&] {
         range("B2").get("Characters", {2, 1}).get("Font");
       }},
      {"Border", "Weight", [&] { range("B2").get("Borders", {9}).get("Weight"); }},
      {"Range", "RowHeight", [&] { range("B2").put("RowHeight", Variant(20.0)); }},
  };
  for (const auto& c : cases) {
    // When::next() plants a fault on the next call to that member of that class only, so each case
    // proves that objects of that class reach the shared hooks.
    hooks->raiseOn(c.className, c.member, When::next(), "planted");
    try {
      c.call();
      ADD_FAILURE() << c.className << "." << c.member << " did not raise";
    } catch (const AutomationError& e) {
      EXPECT_STREQ(e.what(), "planted") << c.className << "." << c.member;
    }
    // The second call must succeed and, for RowHeight, make the write.
    EXPECT_NO_THROW(c.call()) << "the fault fires once: " << c.className << "." << c.member;
  }
  EXPECT_EQ(sheet->rowHeight(2), 20.0);
}

TEST_F(Program, CallsAreLoggedInOrder) {
  // Each call is logged as Class.Member, with a put adding "=", in the order the calls are made.
  hooks->setRecording(true);
  Variant b2 = active.get("Range", {"b2"});
  b2.put("value", Variant("1"));
  b2.get("Font").put("Bold", Variant(true));
  EXPECT_EQ(hooks->log(), (std::vector<std::string>{"Worksheet.Range", "Range.Value=", "Range.Font",
                                                    "Font.Bold="}));
}

TEST_F(Program, AnActionBeforeACallSeesTheModelAsItIs) {
  // The action runs before each Text read, so the read sees the value it just set.
  hooks->runOn("Range", "Text", When::always(), [&] { sheet->setValue({1, 1}, 3.0); });
  EXPECT_EQ(range("A1").get("Text").toUtf8(), "3");
}

TEST_F(Program, ObjectsKeepTheirModelAlive) {
  Variant orphan;
  {
    // Only orphan outlives this block.
    auto hooks2 = std::make_shared<CallHooks>();
    auto app2 = Application::create(hooks2);
    app2->addWorkbook(u"Gone")->addSheet(u"S")->setValue({1, 1}, std::u16string(u"still here"));
    orphan = app2->asVariant().get("ActiveSheet").get("Range", {"A1"});
  }
  // The Range keeps its sheet, workbook and application alive.
  EXPECT_EQ(orphan.get("Text").toUtf8(), "still here");
  EXPECT_EQ(orphan.get("Worksheet").get("Parent").get("Name").toUtf8(), "Gone");
}

// Objects made for one sheet share where they live; a sheet or workbook activated while such
// objects still live must give objects of its own.
TEST_F(Program, TheActiveSheetFollowsActivationWhileObjectsOfTheLastOneLive) {
  sheet->setValue({1, 1}, std::u16string(u"first"));
  other->setValue({1, 1}, std::u16string(u"second"));
  auto activeA1 = [&] { return program.get("ActiveSheet").get("Range", {"A1"}); };
  // held is made for Sheet1 and is kept across the activations below.
  Variant held = activeA1();
  EXPECT_EQ(held.get("Text").toUtf8(), "first");
  program.get("ActiveWorkbook").get("Worksheets", {"Sheet2"}).call("Activate");
  EXPECT_EQ(activeA1().get("Text").toUtf8(), "second");
  // held keeps its own sheet after Sheet2 becomes active.
  EXPECT_EQ(held.get("Text").toUtf8(), "first");
  program.get("ActiveWorkbook").get("Worksheets", {"Sheet1"}).call("Activate");
  EXPECT_EQ(activeA1().get("Text").toUtf8(), "first");

  // Adding a workbook makes it active, as the next reads show.
  app->addWorkbook(u"Book2")->addSheet(u"Sheet1")->setValue({1, 1}, 3.0);
  EXPECT_EQ(activeA1().get("Text").toUtf8(), "3");
  EXPECT_EQ(activeA1().get("Worksheet").get("Parent").get("Name").toUtf8(), "Book2");
  // Activating Book1 again restores its active sheet.
  app->activate(book);
  EXPECT_EQ(activeA1().get("Worksheet").get("Parent").get("Name").toUtf8(), "Book1");
}

TEST_F(Program, SheetNamesStayUnique) {
  // Sheet names are compared ignoring case, both when adding and when renaming.
  EXPECT_THROW(book->addSheet(u"sheet1"), AutomationError);
  EXPECT_THROW(active.put("Name", Variant("SHEET2")), AutomationError);
  active.put("Name", Variant("Data"));
  EXPECT_EQ(sheet->name(), u"Data");
  // findSheet ignores case as well.
  EXPECT_EQ(book->findSheet(u"data"), sheet);
}

}  // namespace
}  // namespace gw::sheet
