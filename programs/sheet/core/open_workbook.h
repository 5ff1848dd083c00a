// One workbook open in gridwell-sheet: the stand-in spreadsheet application that serves it
// through automation, its XLSX file, where that file is and whether the workbook changed since
// it was opened or saved (a new selection or active sheet is no change, as in the spreadsheet
// program). It is the storage behind the workbook's Save and SaveAs, and the workbook's observer,
// passing on what it hears to the window.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/common/core/open_document.h"
#include "standins/sheet/application.h"
#include "standins/sheet/workbook_observer.h"
#include "standins/sheet/xlsx/workbook_file.h"

namespace gw::programs::sheet {

inline constexpr std::string_view kNoFileYetMessage =
    "The workbook has not been saved yet: SaveAs gives it a file";
inline constexpr char16_t kNewWorkbookName[] = u"Book1";
inline constexpr char16_t kNewSheetName[] = u"Sheet1";

class OpenWorkbook final : public programs::OpenDocument,
                           public gw::sheet::WorkbookObserver,
                           public std::enable_shared_from_this<OpenWorkbook> {
 public:
  // A new workbook of one empty sheet, from the program's own template.
  static std::shared_ptr<OpenWorkbook> create();
  // The workbook of an XLSX file. A damaged or foreign file raises XlsxError naming it.
  static std::shared_ptr<OpenWorkbook> open(const std::filesystem::path& path);
  ~OpenWorkbook() override;
  OpenWorkbook(const OpenWorkbook&) = delete;
  OpenWorkbook& operator=(const OpenWorkbook&) = delete;

  const std::shared_ptr<gw::sheet::Application>& application() const { return app_; }
  const std::shared_ptr<gw::sheet::Workbook>& workbook() const { return book_; }
  std::shared_ptr<gw::sheet::Worksheet> activeSheet() const { return book_->activeSheet(); }
  const std::u16string& name() const { return book_->name(); }
  // What reading the file repaired, one message each.
  const std::vector<std::string>& notes() const { return file_.notes(); }

  // Whom to pass the workbook's news on to; nullptr for nobody.
  void setObserver(gw::sheet::WorkbookObserver* observer) { observer_ = observer; }

  void cellsChanged(const gw::sheet::Worksheet& sheet, const gw::sheet::Area& area) override;
  void layoutChanged(const gw::sheet::Worksheet& sheet) override;
  void selectionChanged(const gw::sheet::Worksheet& sheet) override;
  void sheetsChanged() override;
  void activeSheetChanged() override;

 private:
  OpenWorkbook(std::shared_ptr<gw::sheet::Application> app, gw::sheet::xlsx::WorkbookFile file,
               std::optional<std::filesystem::path> path);
  static std::shared_ptr<OpenWorkbook> bind(std::shared_ptr<OpenWorkbook> workbook);
  void writeFile(const std::filesystem::path& path) override;
  void takeName(const std::filesystem::path& path) override;

  std::shared_ptr<gw::sheet::Application> app_;
  gw::sheet::xlsx::WorkbookFile file_;
  std::shared_ptr<gw::sheet::Workbook> book_;
  gw::sheet::WorkbookObserver* observer_ = nullptr;
};

}  // namespace gw::programs::sheet
