// The Worksheet automation object: ranges by address, cells by row and column, whole rows
// and columns.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/sheet/sheet_context.h"

namespace gw::sheet {

class WorksheetObject : public AutoObject<WorksheetObject> {
 public:
  static constexpr std::string_view kClassName = "Worksheet";
  static const MemberTable<WorksheetObject>& members();
  // Made in the caller's body, as one is made for every cell read.
  static std::shared_ptr<WorksheetObject> create(const SheetContext& context) {
    return makePooled<WorksheetObject>(context);
  }

  const SheetContext& context() const { return context_; }

 private:
  friend struct PooledAllocator<WorksheetObject>;  // makes it in create()
  explicit WorksheetObject(const SheetContext& context);

  SheetContext context_;
};

}  // namespace gw::sheet
