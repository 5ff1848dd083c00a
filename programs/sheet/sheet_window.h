// The window of gridwell-sheet: the bar with the active cell's address and content over the
// grid of the active sheet, the sheets' tabs under it, and the File menu of every stand-in
// program (DocumentWindow). The open workbook's application is the running
// "Excel.Application" of this process: what callers write through automation appears as they
// write it, and the selection made here is the one they read.
#pragma once

#include <QSettings>
#include <memory>
#include <optional>

#include "platform/running_objects.h"
#include "programs/common/document_window.h"
#include "programs/sheet/core/open_workbook.h"
#include "programs/sheet/core/program_arguments.h"
#include "programs/sheet/sheet_view.h"

class QLineEdit;
class QTabBar;

namespace gw::programs::sheet {

class SheetWindow : public programs::DocumentWindow, public gw::sheet::WorkbookObserver {
  Q_OBJECT

 public:
  // `settings` keeps the recently used workbooks and must outlive the window.
  explicit SheetWindow(QSettings* settings, QWidget* parent = nullptr);
  ~SheetWindow() override;

  bool newWorkbook() { return newDocument(); }
  bool closeWorkbook() { return closeDocument(); }
  // Selects areas of the active sheet (the command line's --select) and shows them.
  void select(const std::vector<gw::sheet::Area>& areas);

  const std::shared_ptr<OpenWorkbook>& workbook() const { return workbook_; }
  SheetView* view() const { return view_; }
  QTabBar* tabs() const { return tabs_; }
  QLineEdit* nameBox() const { return nameBox_; }
  QLineEdit* contentBar() const { return contentBar_; }

  void cellsChanged(const gw::sheet::Worksheet& sheet, const gw::sheet::Area& area) override;
  void layoutChanged(const gw::sheet::Worksheet& sheet) override;
  void selectionChanged(const gw::sheet::Worksheet& sheet) override;
  void sheetsChanged() override;
  void activeSheetChanged() override;

 protected:
  programs::OpenDocument* savedDocument() const override { return workbook_.get(); }
  bool hasDocument() const override { return workbook_ != nullptr; }
  QString documentName() const override;
  void loadDocument(const QString& path) override;
  void createDocument() override { setWorkbook(OpenWorkbook::create()); }
  void dropDocument() override { setWorkbook(nullptr); }

 private:
  void setWorkbook(std::shared_ptr<OpenWorkbook> workbook);
  void rebuildTabs();
  void showActiveCell();
  void writeActiveCell();
  bool isActiveSheet(const gw::sheet::Worksheet& sheet) const;

  std::shared_ptr<OpenWorkbook> workbook_;
  // The application served while no workbook is open: callers still reach a running
  // spreadsheet, one without workbooks, as they would the spreadsheet program.
  std::shared_ptr<gw::sheet::Application> withoutWorkbook_;
  std::optional<RunningObjectTable::Cookie> running_;
  SheetView* view_;
  QTabBar* tabs_;
  QLineEdit* nameBox_;
  QLineEdit* contentBar_;
  bool rebuildingTabs_ = false;
};

}  // namespace gw::programs::sheet
