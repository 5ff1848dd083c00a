// A workbook: its worksheets in order, the one that is active, whom to tell of changes and
// where it is saved.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/document_storage.h"
#include "standins/sheet/worksheet.h"

namespace gw::sheet {

class Workbook {
 public:
  explicit Workbook(std::u16string name, Font defaultFont = {});

  const std::u16string& name() const { return name_; }
  void setName(std::u16string name) { name_ = std::move(name); }
  const Font& defaultFont() const { return defaultFont_; }
  // How dates are counted, for every sheet of the workbook.
  DateSystem dateSystem() const { return dateSystem_; }
  void setDateSystem(DateSystem system);

  // Appends a sheet in the workbook's default font; the first sheet becomes the active one.
  // Sheet names are unique without regard to case.
  std::shared_ptr<Worksheet> addSheet(std::u16string name);

  std::size_t sheetCount() const { return sheets_.size(); }
  // The sheet at a 0-based position; raises when there is none.
  std::shared_ptr<Worksheet> sheet(std::size_t index) const;
  // The sheet of that name (any case), or null.
  std::shared_ptr<Worksheet> findSheet(std::u16string_view name) const;

  std::shared_ptr<Worksheet> activeSheet() const;
  // Makes a sheet of this workbook the active one; raises for a foreign sheet.
  void activate(const std::shared_ptr<Worksheet>& sheet);

  // Whom to tell of changes to the workbook and every sheet of it, those added later too;
  // nullptr for nobody. The observer must outlive its registration.
  void setObserver(WorkbookObserver* observer);
  WorkbookObserver* observer() const { return observer_; }

  // Where Save and SaveAs write; the workbook keeps a weak reference.
  void useStorage(std::weak_ptr<DocumentStorage> storage) { storage_ = std::move(storage); }
  const std::weak_ptr<DocumentStorage>& storage() const { return storage_; }

 private:
  std::u16string name_;
  Font defaultFont_;
  DateSystem dateSystem_ = DateSystem::From1900;
  std::vector<std::shared_ptr<Worksheet>> sheets_;
  std::size_t active_ = 0;
  WorkbookObserver* observer_ = nullptr;
  std::weak_ptr<DocumentStorage> storage_;
};

}  // namespace gw::sheet
