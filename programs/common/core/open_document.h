// A document open in one of the stand-in programs: the file it came from or was last saved
// to, whether it changed since, and saving it from the menu or through automation (the
// document's Save and SaveAs). Each program's document says how its file is written and
// what a new file name changes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/document_storage.h"

namespace gw::programs {

class OpenDocument : public DocumentStorage {
 public:
  // The file it was opened from or last saved to; nothing for a new document.
  const std::optional<std::filesystem::path>& path() const { return path_; }
  bool modified() const { return modified_; }

  // Writes the document to `path`, which becomes its file; the document is unmodified
  // afterwards. Raises std::runtime_error naming the file; the file is then as it was.
  void saveTo(const std::filesystem::path& path);

  // Save: to its own file; AutomationError (the message given at construction) when it has
  // none yet.
  void save() override;
  // SaveAs(path).
  void saveAs(const std::u16string& path) override;

  // Told after every save, from the menu or through automation.
  void setSavedNotice(std::function<void()> notice) { savedNotice_ = std::move(notice); }

 protected:
  OpenDocument(std::optional<std::filesystem::path> path, std::string noFileYetMessage)
      : path_(std::move(path)), noFileYet_(std::move(noFileYetMessage)) {}

  void markModified() { modified_ = true; }
  // Writes the file (through a temporary file beside it); raises naming the file.
  virtual void writeFile(const std::filesystem::path& path) = 0;
  // The document now lives in `path`: it takes that file's name.
  virtual void takeName(const std::filesystem::path& path) = 0;

 private:
  std::optional<std::filesystem::path> path_;
  std::string noFileYet_;
  bool modified_ = false;
  std::function<void()> savedNotice_;
};

}  // namespace gw::programs
