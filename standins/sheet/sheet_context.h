// Where an automation object of the spreadsheet lives: its application, workbook and sheet.
// Every object holds these so the model outlives it and every call reaches the application's
// call hooks.
#pragma once

#include <memory>

namespace gw::sheet {

class Application;
class Workbook;
class Worksheet;

struct SheetContext {
  std::shared_ptr<Application> app;
  std::shared_ptr<Workbook> book;
  std::shared_ptr<Worksheet> sheet;
};

}  // namespace gw::sheet
