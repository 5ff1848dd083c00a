// Saving the model into a workbook package: the sheets that changed are written into their
// parts, new sheets get parts of their own, and every other part is copied as it is stored.
#pragma once

#include <string>

#include "standins/sheet/workbook.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/package.h"

namespace gw::sheet::xlsx {

struct SavedWorkbook {
  std::string bytes;
  WorkbookState state;  // what the new bytes hold
};

// The package with the model's changes since `state`; the package itself is left alone.
SavedWorkbook writeWorkbook(const Package& package, const Workbook& book,
                            const WorkbookState& state);

}  // namespace gw::sheet::xlsx
