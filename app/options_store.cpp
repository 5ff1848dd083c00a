#include "app/options_store.h"

namespace gw::app {

void PendingOptionsStore::LoadOptions(QWidget& /*form*/, const std::filesystem::path& /*file*/) {}

void PendingOptionsStore::SaveOptions(QWidget& /*form*/, const std::filesystem::path& /*file*/) {}

std::filesystem::path optionsFileName(const std::filesystem::path& executable) {
  std::filesystem::path name = executable;
  name.replace_extension(".opt");
  return name;
}

}  // namespace gw::app
