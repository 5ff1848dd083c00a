/*
 * Runs a save on weakly held storage and turns every failure into an AutomationError.
 */
#include "platform/document_storage.h"

#include <exception>

#include "platform/automation_error.h"

namespace gw {

void saveThrough(const std::weak_ptr<DocumentStorage>& storage, std::string_view noStorage,
                 const std::function<void(DocumentStorage&)>& save) {
  std::shared_ptr<DocumentStorage> target = storage.lock();
  if (!target) throw AutomationError(std::string(noStorage));
  try {
    save(*target);
  } catch (const AutomationError&) {
    // Rethrown unchanged, so that its own text is not wrapped again.
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(e.what());
  }
}

}  // namespace gw
