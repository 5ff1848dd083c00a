// A workbook and the file it is kept in: opening an XLSX file into the stand-in spreadsheet's
// model, and saving the model back so that only what changed is rewritten.
//
//   auto file = xlsx::WorkbookFile::open("Book.xlsx");
//   std::shared_ptr<Workbook> book = file.addTo(*app);  // the application's active workbook
//   ... automation changes the workbook ...
//   file.save("Book.xlsx");                             // or another path
//
// A workbook built in memory is saved from our own minimal template:
//   xlsx::WorkbookFile(app->addWorkbook(u"Book1")).save("New.xlsx");
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "standins/sheet/application.h"
#include "standins/sheet/workbook.h"
#include "standins/sheet/xlsx/package.h"
#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

class WorkbookFile {
 public:
  // Reads a workbook file; its name (file name with extension) names the workbook. Throws
  // XlsxError naming the file, and the part at fault, when it is damaged or no workbook file.
  static WorkbookFile open(const std::filesystem::path& path);
  // Reads the bytes of a workbook file; `source` names it in errors and `name` is the
  // workbook's. `limits` bound what its parts may inflate to.
  static WorkbookFile fromBytes(std::string bytes, const std::string& source, std::u16string name,
                                PackageLimits limits = {});

  // A workbook built in memory, which the file does not hold yet.
  explicit WorkbookFile(std::shared_ptr<Workbook> workbook);

  WorkbookFile(WorkbookFile&&) noexcept;
  WorkbookFile& operator=(WorkbookFile&&) noexcept;
  ~WorkbookFile();

  const std::shared_ptr<Workbook>& workbook() const;
  // What reading the file repaired as the spreadsheet program repairs it on opening (a merged
  // area overlapping an earlier one left out), one message each, naming the file and sheet.
  const std::vector<std::string>& notes() const;
  // Opens the workbook in the application as its active workbook and returns the
  // application's workbook, which this file then keeps (a workbook read by open() is not yet
  // in any application).
  std::shared_ptr<Workbook> addTo(Application& app);

  // The file's bytes with the workbook as it is now; the file's record of what it holds is
  // brought up to date, as after a save.
  std::string toBytes();
  // Saves to `path` through a temporary file beside it that replaces it once complete (see
  // files::ReplacingFile: a target that is no regular file is refused, a symbolic link is
  // followed). On failure (std::runtime_error naming the file) the target is as it was.
  void save(const std::filesystem::path& path);

 private:
  struct State;
  explicit WorkbookFile(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace gw::sheet::xlsx
