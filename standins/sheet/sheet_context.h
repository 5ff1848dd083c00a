// Where an automation object of the spreadsheet lives: its application, workbook and sheet.
// Every object holds these so the model outlives it and every call reaches the application's
// call hooks. Objects made from one another (a sheet's ranges, a range's characters, fonts and
// borders) share one record of the three, so handing an object its place takes one reference
// count rather than three.
#pragma once

#include <memory>

namespace gw::sheet {

class Application;
class Workbook;
class Worksheet;

class SheetContext {
 public:
  SheetContext(std::shared_ptr<Application> app, std::shared_ptr<Workbook> book,
               std::shared_ptr<Worksheet> sheet);

  const std::shared_ptr<Application>& app() const { return parts_->app; }
  const std::shared_ptr<Workbook>& book() const { return parts_->book; }
  const std::shared_ptr<Worksheet>& sheet() const { return parts_->sheet; }

 private:
  struct Parts {
    std::shared_ptr<Application> app;
    std::shared_ptr<Workbook> book;
    std::shared_ptr<Worksheet> sheet;
  };
  std::shared_ptr<const Parts> parts_;
};

}  // namespace gw::sheet
