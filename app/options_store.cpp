#include "app/options_store.h"

#include <QStandardPaths>

#include "app/qt_option_controls.h"
#include "codecs/options_file/options_file.h"

namespace gw::app {

void OptionsFileStore::LoadOptions(QWidget& form, const std::filesystem::path& file) {
  QtOptionControlSet controls(form);
  options_file::loadOptionsInto(controls, file);
}

void OptionsFileStore::SaveOptions(QWidget& form, const std::filesystem::path& file) {
  const QtOptionControlSet controls(form);
  options_file::saveOptionsFrom(controls, file);
}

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
