// LibreOffice's answers for ranges of several cells against its cells' own answers
// (tests/support/range_answers.h), through the adapted bridge as the conversions read a live
// spreadsheet: the answer sheets, saved as a workbook, are opened in the LibreOffice that
// listens on Gridwell's pipe ($GRIDWELL_OFFICE_PIPE). The office end-to-end test starts that
// office and runs this program.
//
// usage: office_range_answers FOLDER   (the workbook is written into FOLDER)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "adapters/office/adapted_office.h"
#include "platform/automation_error.h"
#include "platform/running_objects.h"
#include "platform/uno/office_bridge.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "tests/support/answer_sheets.h"
#include "tests/support/range_answers.h"

namespace gw::adapters::office {
namespace {

using testing::AnswerSheet;
using testing::CellAnswers;
using ::testing::IsEmpty;

std::filesystem::path folder;

class OfficeRangeAnswers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto app = sheet::Application::create();
    auto book = app->addWorkbook(u"answers.xlsx");
    sheets_ = testing::addAnswerSheets(*book);
    const std::filesystem::path path = folder / "answers.xlsx";
    sheet::xlsx::WorkbookFile(book).save(path);
    uno::openInOffice(path.string());
    for (const AnswerSheet& made : sheets_)
      for (const sheet::CellRef& at : made.formulas)
        worksheet(made)
            .get("Range", {testing::addressOf({at.row, at.column, at.row, at.column})})
            .put("Formula", Variant(testing::kAnswerFormula));
  }
  static void TearDownTestSuite() { sheets_.clear(); }

  static Variant worksheet(const AnswerSheet& made) {
    return getActiveObject("Excel.Application")
        .get("ActiveWorkbook")
        .get("Worksheets", {made.name});
  }

  static std::vector<AnswerSheet> sheets_;
};

std::vector<AnswerSheet> OfficeRangeAnswers::sheets_;

TEST_F(OfficeRangeAnswers, FormatsOfRowsColumnsAndTablesAreTheirCells) {
  for (const AnswerSheet& made : sheets_) {
    SCOPED_TRACE(std::string(made.name.begin(), made.name.end()));
    CellAnswers cells(worksheet(made));
    EXPECT_THAT(testing::formatDisagreements(cells, made.table), IsEmpty());
  }
  EXPECT_THAT(
      testing::knownAnswerDisagreements(getActiveObject("Excel.Application").get("ActiveWorkbook")),
      IsEmpty());
}

TEST_F(OfficeRangeAnswers, FontsOfSpansAreTheirCharacters) {
  for (const AnswerSheet& made : sheets_) {
    for (const sheet::CellRef& at : made.richTexts)
      EXPECT_THAT(testing::characterDisagreements(worksheet(made), at.row, at.column), IsEmpty());
  }
}

// LibreOffice keeps sizes in hundredths of a millimetre: a span's size may differ from the sum
// of its cells' by that rounding for each of them.
TEST_F(OfficeRangeAnswers, WidthsDependOnColumnsAndHeightsOnRows) {
  for (const AnswerSheet& made : sheets_) {
    SCOPED_TRACE(std::string(made.name.begin(), made.name.end()));
    EXPECT_THAT(testing::sizeDisagreements(worksheet(made), made.table, 0.15), IsEmpty());
  }
}

TEST_F(OfficeRangeAnswers, MergedAreasAndUsedCellsListTheCells) {
  for (const AnswerSheet& made : sheets_) {
    SCOPED_TRACE(std::string(made.name.begin(), made.name.end()));
    CellAnswers cells(worksheet(made));
    EXPECT_THAT(testing::listDisagreements(cells, made.table), IsEmpty());
  }
}

// A range keeps what it read of its cells' rich texts, and lends it to the ranges inside it,
// only while nothing is written: a run that adds a run of text then reads the new one.
TEST_F(OfficeRangeAnswers, RichTextsReadAgainAfterAWrite) {
  const Variant sheet = worksheet(sheets_.back());
  sheet.get("Range", {"F2"}).put("Value", Variant(u"ab"));
  const Variant around = sheet.get("Range", {"F1:F3"});
  EXPECT_EQ(around.get("Font").get("Superscript"), Variant(false));
  EXPECT_EQ(sheet.get("Range", {"F2"}).get("Font").get("Superscript"), Variant(false));
  sheet.get("Range", {"F2"})
      .get("Characters", {Arg(2), Arg(1)})
      .get("Font")
      .put("Superscript", Variant(true));
  EXPECT_EQ(sheet.get("Range", {"F2"}).get("Font").get("Superscript"), Variant());
  EXPECT_EQ(around.get("Font").get("Superscript"), Variant());
}

// Column widths in the desktop spreadsheet's characters and fitting to the cells go through the
// columns' and rows' own sizes: a width reads back as written, Null over columns that differ
// and 0 on a hidden one; AutoFit fits columns and rows, and fails on a range that is neither.
TEST_F(OfficeRangeAnswers, ColumnWidthsAndFittingAreTheColumnsAndRowsOwnSizes) {
  const Variant sheet = worksheet(sheets_.back());
  const Variant columns = sheet.get("Columns", {"P:Q"});
  columns.put("ColumnWidth", Variant(10.0));
  EXPECT_EQ(columns.get("ColumnWidth"), Variant(10.0));
  EXPECT_NEAR(columns.get("Width").toDouble(), 2 * 56.25, 0.15);  // 75 pixels each
  const Variant second = sheet.get("Columns", {"Q:Q"});
  second.put("ColumnWidth", Variant(20.0));
  EXPECT_EQ(columns.get("ColumnWidth"), Variant());
  second.put("ColumnWidth", Variant(0.0));
  EXPECT_EQ(second.get("ColumnWidth"), Variant(0.0));
  EXPECT_NEAR(columns.get("Width").toDouble(), 56.25, 0.15);
  EXPECT_THROW(columns.put("ColumnWidth", Variant(256.0)), AutomationError);

  const Variant cell = sheet.get("Range", {"R30"});
  cell.put("Value", Variant(u"a text far wider than a column of ten characters"));
  sheet.get("Columns", {"R:R"}).put("ColumnWidth", Variant(10.0));
  cell.get("EntireColumn").call("AutoFit");
  EXPECT_GT(sheet.get("Columns", {"R:R"}).get("ColumnWidth").toDouble(), 20.0);
  const Variant row = sheet.get("Rows", {"30:30"});
  row.put("RowHeight", Variant(60.0));
  row.call("AutoFit");
  EXPECT_LT(row.get("Height").toDouble(), 30.0);
  EXPECT_THROW(cell.call("AutoFit"), AutomationError);
}

// A member the office does not know, read, called or assigned with arguments, is an unknown
// name, and the connection stays: the next call is answered.
TEST_F(OfficeRangeAnswers, AnUnknownMemberIsUnknownAndTheOfficeStaysReached) {
  const Variant sheet = worksheet(sheets_.back());
  const Variant application = getActiveObject("Excel.Application");
  const Variant two(2.0);
  const std::function<void()> uses[] = {
      [&] { sheet.get("Nonexistent"); },           [&] { sheet.call("Nonexistent"); },
      [&] { sheet.get("Nonexistent", {Arg(1)}); }, [&] { sheet.put("Nonexistent", {Arg(1)}, two); },
      [&] { application.get("Nonexistent"); },
  };
  for (const auto& use : uses) {
    try {
      use();
      ADD_FAILURE() << "an unknown member answered";
    } catch (const AutomationError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("Unknown name"));
    }
    EXPECT_EQ(sheet.get("Name"), Variant(sheets_.back().name));
  }
}

}  // namespace
}  // namespace gw::adapters::office

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: office_range_answers FOLDER\n");
    return 2;
  }
  gw::adapters::office::folder = argv[1];
  gw::adapters::office::useAdaptedOfficeBridge();
  const int status = RUN_ALL_TESTS();
  gw::uno::leaveIfOfficeReached(status);
  return status;
}
