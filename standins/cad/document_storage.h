// Where the document's Save and SaveAs members write: given to the application by whoever
// keeps the drawing's file (the program's window). Errors are AutomationError with the text
// the caller is shown.
#pragma once

#include <string>

namespace gw::cad {

class DocumentStorage {
 public:
  virtual ~DocumentStorage() = default;
  // Writes the drawing to its own file.
  virtual void save() = 0;
  // Writes the drawing to `path`, which becomes its file and gives the document its name.
  virtual void saveAs(const std::u16string& path) = 0;
};

}  // namespace gw::cad
