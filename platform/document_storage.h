// Where a document's Save and SaveAs members write: given to an automation server by whoever
// keeps the document's file (a program's window). The server keeps only a weak reference, so
// a document whose file has gone answers Save with an error instead of writing nowhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gw {

class DocumentStorage {
 public:
  virtual ~DocumentStorage() = default;
  // Writes the document to its own file.
  virtual void save() = 0;
  // Writes the document to `path`, which becomes its file and gives the document its name.
  virtual void saveAs(const std::u16string& path) = 0;
};

// Runs `save` on the storage `storage` still points at, and gives every failure the text of
// an automation error: `noStorage` when the storage has gone, else what the save raised.
void saveThrough(const std::weak_ptr<DocumentStorage>& storage, std::string_view noStorage,
                 const std::function<void(DocumentStorage&)>& save);

}  // namespace gw
