// The spreadsheet program's Application object: the root of its automation model and the
// C++ entry point for building workbooks in code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation_object.h"
#include "platform/running_objects.h"
#include "standins/sheet/sheet_context.h"
#include "standins/sheet/workbook.h"

namespace gw::sheet {

class Application : public AutoObject<Application> {
 public:
  static constexpr std::string_view kClassName = "Application";
  static const MemberTable<Application>& members();

  // A program without workbooks. Every object it hands out shares `hooks`.
  static std::shared_ptr<Application> create(
      std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>());

  // Opens a new workbook, which becomes the active one.
  std::shared_ptr<Workbook> addWorkbook(std::u16string name, Font defaultFont = {});
  const std::vector<std::shared_ptr<Workbook>>& workbooks() const { return workbooks_; }
  // The active workbook, or null when none is open.
  std::shared_ptr<Workbook> activeWorkbook() const { return active_; }
  void activate(const std::shared_ptr<Workbook>& book);

  const std::u16string& name() const { return name_; }
  void setName(std::u16string name) { name_ = std::move(name); }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  // This application as an automation value.
  Variant asVariant() { return self(); }
  // Registers the application in a running-object table under `progId`, so that callers
  // find it by that name ("Excel.Application", or a versioned "Excel.Application.8").
  RunningObjectTable::Cookie registerAs(std::string_view progId,
                                        RunningObjectTable& table = runningObjects());

  // The Range object of the user's selection on the active sheet.
  Variant selection();
  // A worksheet of a workbook as an automation object.
  Variant worksheetObject(const std::shared_ptr<Workbook>& book,
                          const std::shared_ptr<Worksheet>& sheet);

 private:
  explicit Application(std::shared_ptr<CallHooks> hooks) : AutoObject(std::move(hooks)) {}
  std::shared_ptr<Workbook> requireActiveWorkbook(std::string_view member) const;

  std::vector<std::shared_ptr<Workbook>> workbooks_;
  std::shared_ptr<Workbook> active_;
  SheetContext::Recent recentContext_;
  std::u16string name_ = u"Spreadsheet";
  bool visible_ = true;
};

}  // namespace gw::sheet
