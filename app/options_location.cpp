// Where a Linux build keeps its options file: beside the executable, or in the user's
// configuration folder when installed.
#include <QStandardPaths>

#include "app/options_store.h"

namespace gw::app {

bool isInstalledProgram(const std::filesystem::path& executable) {
  const std::filesystem::path folder = executable.parent_path();
  std::error_code error;
  return folder.filename() == "bin" &&
         std::filesystem::is_directory(folder.parent_path() / "share" / "gridwell", error);
}

std::filesystem::path optionsFileName(const std::filesystem::path& executable) {
  std::filesystem::path name = executable;
  name.replace_extension(".opt");
  if (!isInstalledProgram(executable)) return name;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString()) / "gridwell" / name.filename();
}

}  // namespace gw::app
