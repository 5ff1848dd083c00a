// Reading a workbook package into the model: its worksheets in order, the active one, the
// date system, and what the file holds for a later save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "standins/sheet/workbook.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/package.h"

namespace gw::sheet::xlsx {

struct LoadedWorkbook {
  std::shared_ptr<Workbook> workbook;
  WorkbookState state;
  std::vector<std::string> notes;  // what reading repaired, for the user
};

// Reads the package as a workbook named `name`; throws XlsxError naming the file (and part)
// for anything damaged or foreign.
LoadedWorkbook readWorkbook(const Package& package, std::u16string name);

// The workbook part the package's relationships name ("xl/workbook.xml" as stored); throws
// XlsxError when there is none.
std::string findWorkbookPart(const Package& package);

}  // namespace gw::sheet::xlsx
