// The Workbook automation object: its name, active sheet, sheets by position or name, and
// Save and SaveAs through the storage the program gives the workbook.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

class WorkbookObject : public AutoObject<WorkbookObject> {
 public:
  static constexpr std::string_view kClassName = "Workbook";
  static const MemberTable<WorkbookObject>& members();
  static std::shared_ptr<WorkbookObject> create(std::shared_ptr<Application> app,
                                                std::shared_ptr<Workbook> book);

 private:
  WorkbookObject(std::shared_ptr<Application> app, std::shared_ptr<Workbook> book);
  Variant sheetByIndexOrName(const CallArgs& args);

  std::shared_ptr<Application> app_;
  std::shared_ptr<Workbook> book_;
};

}  // namespace gw::sheet
