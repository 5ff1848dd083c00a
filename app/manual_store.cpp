#include "app/manual_store.h"

namespace gw::app {

void PendingManualStore::SaveWithDialog(QWidget* /*parent*/, const QString& /*filter*/,
                                        const QString& /*extension*/, bool /*release*/) {}

}  // namespace gw::app
