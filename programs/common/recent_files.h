// The recently used documents of a program: kept in its settings, newest first, at most
// kRecentFilesKept, and shown as a menu whose entries open them again.
#pragma once

#include <QMenu>
#include <QSettings>
#include <QStringList>
#include <functional>

namespace gw::programs {

inline constexpr int kRecentFilesKept = 8;

class RecentFiles {
 public:
  // `settings` (nullptr: nothing is kept) must outlive this; `open` is called with the path
  // of the entry chosen in `menu`.
  RecentFiles(QSettings* settings, QMenu* menu, std::function<void(const QString&)> open);

  QStringList files() const;
  // Puts the file (an absolute path) first.
  void remember(const QString& path);
  // Drops the file, given as it was remembered or as given by the user.
  void forget(const QString& path);
  QMenu* menu() const { return menu_; }

 private:
  void rebuildMenu();

  QSettings* settings_;
  QMenu* menu_;
  std::function<void(const QString&)> open_;
};

}  // namespace gw::programs
