#include "app/manual_store.h"

#include "app/qt_save_dialog.h"
#include "codecs/manual/embedded_manual.h"

namespace gw::app {

EmbeddedManualStore::EmbeddedManualStore(manual::SaveDialog* dialog)
    : dialog_(dialog), insertFile_(manual::manualInsertFile()) {}

void EmbeddedManualStore::SaveWithDialog(QWidget* parent, const QString& description,
                                         const QString& extension, bool release) {
  QtSaveDialog desktop(parent);
  manual::SaveDialog& dialog = dialog_ != nullptr ? *dialog_ : desktop;
  insertFile_.SaveWithDialog(dialog, description.toStdString(), extension.toStdString(), release);
}

}  // namespace gw::app
