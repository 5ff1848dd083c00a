// Where an automation object of the spreadsheet lives: its application, workbook and sheet.
// Every object holds these so the model outlives it and every call reaches the application's
// call hooks. Objects made from one another (a sheet's ranges, a range's characters, fonts and
// borders) share one record of the three, so handing an object its place takes one reference
// count rather than three.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace gw::sheet {

class Application;
class Workbook;
class Worksheet;

class SheetContext {
  struct Parts;

 public:
  SheetContext(std::shared_ptr<Application> app, std::shared_ptr<Workbook> book,
               std::shared_ptr<Worksheet> sheet);

  // The context objects were made with lately, remembered without keeping it alive: a caller
  // asks for the active sheet again for every cell it reads, and while the objects it made for
  // the last cell live, the new ones share their context instead of making another.
  class Recent {
   public:
    // The context remembered, when it is of `book` and `sheet` and objects made with it live.
    std::optional<SheetContext> find(const std::shared_ptr<Workbook>& book,
                                     const std::shared_ptr<Worksheet>& sheet) const {
      std::shared_ptr<const Parts> parts = parts_.lock();
      if (!parts || parts->book != book || parts->sheet != sheet) return std::nullopt;
      return SheetContext(std::move(parts));
    }
    void remember(const SheetContext& context) { parts_ = context.parts_; }

   private:
    std::weak_ptr<const Parts> parts_;
  };

  const std::shared_ptr<Application>& app() const { return parts_->app; }
  const std::shared_ptr<Workbook>& book() const { return parts_->book; }
  const std::shared_ptr<Worksheet>& sheet() const { return parts_->sheet; }

 private:
  struct Parts {
    std::shared_ptr<Application> app;
    std::shared_ptr<Workbook> book;
    std::shared_ptr<Worksheet> sheet;
  };
  explicit SheetContext(std::shared_ptr<const Parts> parts) : parts_(std::move(parts)) {}

  std::shared_ptr<const Parts> parts_;
};

}  // namespace gw::sheet
