// What the save-file dialog of the manual command asks: the window shows it, the core decides
// what it offers and what is written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gw::manual {

struct SaveDialogRequest {
  std::string defaultExtension;  // without dot, appended to a name typed without one
  std::string filter;            // one entry: "MS Word 文档(*.doc)|*.doc"
  std::string filterName;        // the entry's name: "MS Word 文档(*.doc)"
  std::string filterPattern;     // the entry's pattern: "*.doc"
  std::string proposedName;      // the file-name part of AnyFile: "[Empty]"
  // The dialog's options; it has no title of its own (the platform's default save title).
  bool promptBeforeOverwrite = true;
  bool hideReadOnlyBox = true;
  bool folderMustExist = true;
  bool refuseReadOnlyFile = true;
  bool resizable = true;
};

// The request for a file described as `description` with `extension` (no dot), proposing the
// file-name part of `anyFile` (what follows its last "\", ":" or "/").
SaveDialogRequest saveDialogRequest(std::string_view description, std::string_view extension,
                                    std::string_view anyFile);

// `chosen` with ".<defaultExtension>" appended when it has no extension, as the dialog does.
std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           const SaveDialogRequest& request);

// The modal save-file dialog; the window implements it with its toolkit.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The file the user chose, or nullopt when the dialog was cancelled.
  virtual std::optional<std::filesystem::path> ask(const SaveDialogRequest& request) = 0;
};

}  // namespace gw::manual
