/*
 * Tests WorkbookFile against real files in a per-test temporary folder. The cases open a built
 * sample, edit it through the automation interface and save it in place, and save a workbook that
 * has no source file. They also cover saving when the target is a directory, a missing folder, a
 * symbolic link or a FIFO. Reading failures must raise XlsxError, which names the path and the
 * reason.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "xlsx_samples.h"

namespace gw::sheet::xlsx {
namespace {

namespace fs = std::filesystem;

class XlsxFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so concurrent runs and separate
    // tests do not share it. Removing it first clears anything left by an earlier run.
    folder = fs::temp_directory_path() /
             ("gw_xlsx_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Sorted, so comparisons with expected name lists do not depend on directory order.
  std::vector<std::string> listing() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
};

TEST_F(XlsxFileTest, OpenEditSaveAndOpenAgain) {
  const fs::path path = folder / "Book.xlsx";
  // A restrictive mode is set before saving so the test can check that saving in place keeps it.
  write(path, test::build(test::everyKindOfCell()));
  ::chmod(path.c_str(), 0640);

  auto app = Application::create();
  WorkbookFile file = WorkbookFile::open(path);
  std::shared_ptr<Workbook> book = file.addTo(*app);
  EXPECT_EQ(book->name(), u"Book.xlsx");
  Variant range =
      app->asVariant().get("ActiveWorkbook").get("Worksheets", {1}).get("Range", {"C1"});
  range.put("Value", Variant(u"changed"));
  file.save(path);

  EXPECT_EQ(listing(), std::vector<std::string>{"Book.xlsx"});  // no temporary left
  struct stat st {};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  WorkbookFile again = WorkbookFile::open(path);
  // Position {1, 3} is row 1, column 3, the C1 cell changed through the Range object above.
  EXPECT_EQ(again.workbook()->sheet(0)->value({1, 3}), CellValue(std::u16string(u"changed")));
}

TEST_F(XlsxFileTest, ANewWorkbookIsWrittenFromOurTemplate) {
  auto app = Application::create();
  std::shared_ptr<Workbook> book = app->addWorkbook(u"Book1");
  book->addSheet(u"Sheet1")->setValue({2, 2}, 3.5);
  WorkbookFile file(book);
  file.save(folder / "new.xlsx");
  WorkbookFile back = WorkbookFile::open(folder / "new.xlsx");
  EXPECT_EQ(back.workbook()->sheet(0)->value({2, 2}), CellValue(3.5));
  // A workbook created in memory reads back with the default font.
  EXPECT_EQ(back.workbook()->defaultFont(), Font{});
  // Saved again after another change, to another place.
  book->sheet(0)->setValue({2, 2}, 4.5);
  file.save(folder / "other.xlsx");
  EXPECT_EQ(WorkbookFile::open(folder / "other.xlsx").workbook()->sheet(0)->value({2, 2}),
            CellValue(4.5));
  // The first copy keeps its old value, so each save writes a separate file while the WorkbookFile
  // follows later changes to the same book.
  EXPECT_EQ(WorkbookFile::open(folder / "new.xlsx").workbook()->sheet(0)->value({2, 2}),
            CellValue(3.5));
}

TEST_F(XlsxFileTest, AFailedSaveLeavesTheTargetAsItWas) {
  WorkbookFile file(std::make_shared<Workbook>(u"B"));
  file.workbook()->addSheet(u"S");
  // A folder in the way of the target: the rename fails, the temporary goes.
  fs::create_directories(folder / "target.xlsx" / "inside");
  EXPECT_THROW(file.save(folder / "target.xlsx"), std::runtime_error);
  // Only the directory in the way remains, so nothing else written during the failed save was left
  // behind.
  EXPECT_EQ(listing(), std::vector<std::string>{"target.xlsx"});
  EXPECT_TRUE(fs::is_directory(folder / "target.xlsx" / "inside"));
  try {
    file.save(folder / "missing" / "x.xlsx");
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const std::runtime_error& e) {
    // The error message carries the target path.
    EXPECT_NE(std::string(e.what()).find("missing/x.xlsx"), std::string::npos) << e.what();
  }
}

TEST_F(XlsxFileTest, SavingThroughALinkReplacesTheFileItNamesAndAFifoIsRefused) {
  WorkbookFile file(std::make_shared<Workbook>(u"B"));
  file.workbook()->addSheet(u"S")->setValue({1, 1}, 2.0);
  write(folder / "real.xlsx", "old");
  fs::create_symlink("real.xlsx", folder / "link.xlsx");
  file.save(folder / "link.xlsx");
  // The link itself survives, and the file it points to receives the new content.
  EXPECT_TRUE(fs::is_symlink(folder / "link.xlsx"));
  EXPECT_EQ(WorkbookFile::open(folder / "real.xlsx").workbook()->sheet(0)->value({1, 1}),
            CellValue(2.0));

  ASSERT_EQ(::mkfifo((folder / "pipe.xlsx").c_str(), 0600), 0);
  EXPECT_THROW(file.save(folder / "pipe.xlsx"), std::runtime_error);
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.xlsx"));
  // The refused FIFO stays in place and no other entry appears beside it.
  EXPECT_EQ(listing(), (std::vector<std::string>{"link.xlsx", "pipe.xlsx", "real.xlsx"}));
}

TEST_F(XlsxFileTest, AWorkbookWithoutSheetsIsNotSaved) {
  WorkbookFile file(std::make_shared<Workbook>(u"Empty"));
  EXPECT_THROW(file.save(folder / "empty.xlsx"), XlsxError);
  // The refusal comes before anything reaches the folder.
  EXPECT_TRUE(listing().empty());
}

TEST_F(XlsxFileTest, FilesThatCannotBeReadNameThemselves) {
  struct Case {
    fs::path path;
    const char* message;
  };
  fs::create_directories(folder / "folder.xlsx");
  for (const Case& c : {Case{folder / "absent.xlsx", "cannot open"},
                        Case{folder / "folder.xlsx", "it is a directory"},
                        Case{"/dev/zero", "it is a character device, not a file"}}) {
    try {
      WorkbookFile::open(c.path);
      ADD_FAILURE() << c.path;
    } catch (const XlsxError& e) {
      EXPECT_EQ(e.file(), c.path.string());
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gw::sheet::xlsx
