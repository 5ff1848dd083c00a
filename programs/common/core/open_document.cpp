/*
 * Saves the document, then records the file as its path and name, clears the modified flag and
 * tells the saved notice.
 */
#include "programs/common/core/open_document.h"

#include "platform/automation_error.h"
#include "platform/text.h"

namespace gw::programs {

void OpenDocument::saveTo(const std::filesystem::path& path) {
  // writeFile comes first: if it raises, path, name and modified flag stay as they were.
  writeFile(path);
  path_ = path;
  takeName(path);
  modified_ = false;
  if (savedNotice_) savedNotice_();
}

void OpenDocument::save() {
  if (!path_) throw AutomationError(noFileYet_);
  saveTo(*path_);
}

void OpenDocument::saveAs(const std::u16string& path) {
  saveTo(std::filesystem::path(utf16ToUtf8(path)));
}

}  // namespace gw::programs
