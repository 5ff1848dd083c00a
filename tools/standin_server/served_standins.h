// The stand-in applications that a window-less server serves, made from its command line: the
// same on the session bus (gridwell-standin-server) and through COM (gridwell-standins).
#pragma once

#include <memory>
#include <optional>

#include "platform/automation_object.h"
#include "platform/document_storage.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "tools/standin_server/server_arguments.h"

namespace gw::standin_server {

// The applications asked for, each null when not asked for.
struct ServedStandins {
  std::shared_ptr<cad::Application> cad;
  std::shared_ptr<DocumentStorage>
      drawing;  // where the drawing saves; the CAD program holds it weakly
  std::shared_ptr<sheet::Application> excel;
  std::shared_ptr<sheet::xlsx::WorkbookFile> workbook;
  std::shared_ptr<DocumentStorage> workbookStorage;  // the workbook's Save and SaveAs
  std::shared_ptr<word::Application> word;
};

// Opens the drawing, workbook and text named by the arguments (new ones where none is named),
// queues the picks and selects the range or span. A workbook's notes go to stderr under
// `program`. Raises UsageError for a range or span that does not fit.
ServedStandins openServedStandins(const ServerArguments& arguments, const char* program);

// Gridwell.StandinServer.SaveWorkbook(FullFileName): saves the served workbook as XLSX.
Variant saveServedWorkbook(sheet::xlsx::WorkbookFile* workbook, const CallArgs& arguments);

}  // namespace gw::standin_server
