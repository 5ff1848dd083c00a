// The save-file dialog of the manual command, shown with Qt's file dialog.
#pragma once

#include <filesystem>
#include <optional>

#include <QString>

#include "codecs/manual/save_dialog.h"

class QFileDialog;
class QWidget;

namespace gw::app {

class QtSaveDialog final : public manual::SaveDialog {
 public:
  explicit QtSaveDialog(QWidget* parent) : parent_(parent) {}

  // Modal; a choice the request's options refuse is explained and the dialog shown again.
  std::optional<std::filesystem::path> ask(const manual::SaveDialogRequest& request) override;

 private:
  QWidget* parent_;
};

// The request's one filter entry as Qt writes a name filter: "MS Word 文档(*.doc)".
QString qtNameFilter(const manual::SaveDialogRequest& request);

// Sets `dialog` up for saving as `request` asks: filter, default suffix, proposed name and
// options. The title stays Qt's own.
void prepareSaveDialog(QFileDialog& dialog, const manual::SaveDialogRequest& request);

// Why `chosen` cannot be saved to under the request's options (a folder that does not exist, a
// read-only file); empty when it can.
QString saveRefusal(const QString& chosen, const manual::SaveDialogRequest& request);

}  // namespace gw::app
