/*
 * Keeps the list only in the settings under one key, rereading it on each call, and rebuilds the
 * whole menu after each change so that menu and settings agree. Without settings, files() is
 * empty, remember and forget do nothing, and the menu stays empty and disabled.
 */
#include "programs/common/recent_files.h"

#include <QFileInfo>

namespace gw::programs {

namespace {
const QString kRecentKey = QStringLiteral("recentFiles");
}

RecentFiles::RecentFiles(QSettings* settings, QMenu* menu, std::function<void(const QString&)> open)
    : settings_(settings), menu_(menu), open_(std::move(open)) {
  menu_->setObjectName(QStringLiteral("RecentMenu"));
  rebuildMenu();
}

QStringList RecentFiles::files() const {
  return settings_ ? settings_->value(kRecentKey).toStringList() : QStringList();
}

void RecentFiles::remember(const QString& path) {
  if (!settings_) return;
  QStringList list = files();
  // Removing before prepending moves a known path to the front instead of adding it twice: with
  // [a, b, c], remembering b gives [b, a, c].
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kRecentFilesKept) list.removeLast();
  settings_->setValue(kRecentKey, list);
  rebuildMenu();
}

void RecentFiles::forget(const QString& path) {
  if (!settings_) return;
  QStringList list = files();
  // Both the absolute and the given form are removed, so a relative path still finds its absolute
  // entry.
  list.removeAll(QFileInfo(path).absoluteFilePath());
  list.removeAll(path);
  settings_->setValue(kRecentKey, list);
  rebuildMenu();
}

void RecentFiles::rebuildMenu() {
  // The entries go later: one of them may be the action being triggered right now.
  for (QAction* old : menu_->actions()) {
    menu_->removeAction(old);
    old->deleteLater();
  }
  const QStringList list = files();
  int n = 0;
  for (const QString& path : list) {
    // Entries are numbered from 1 with an accelerator and show only the file name; the full path
    // is in the tooltip and data.
    QAction* action =
        menu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(path).fileName()));
    action->setToolTip(path);
    action->setData(path);
    QObject::connect(action, &QAction::triggered, menu_, [this, path] { open_(path); });
  }
  menu_->setEnabled(!list.isEmpty());
}

}  // namespace gw::programs
