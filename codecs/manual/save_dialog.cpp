/*
 * Builds the save dialog's request from the description, extension and AnyFile, and completes a
 * chosen path with the default extension.
 */
#include "codecs/manual/save_dialog.h"

namespace gw::manual {

SaveDialogRequest saveDialogRequest(std::string_view description, std::string_view extension,
                                    std::string_view anyFile) {
  SaveDialogRequest request;
  request.defaultExtension = extension;
  request.filterName = std::string(description) + "(*." + std::string(extension) + ")";
  request.filterPattern = "*." + std::string(extension);
  request.filter = request.filterName + "|" + request.filterPattern;
  // Names taken in on the original platform separate folders with "\" and drives with ":";
  // ours with "/".
  std::size_t cut = anyFile.find_last_of("\\:/");
  // C:\docs\m.doc proposes m.doc; a name without separator, such as "[Empty]", is proposed whole.
  request.proposedName = anyFile.substr(cut == std::string_view::npos ? 0 : cut + 1);
  return request;
}

std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           const SaveDialogRequest& request) {
  // A name with an extension, or an empty default, stays as chosen.
  if (chosen.has_extension() || request.defaultExtension.empty()) return chosen;
  std::filesystem::path named = chosen;
  named += "." + request.defaultExtension;
  return named;
}

}  // namespace gw::manual
