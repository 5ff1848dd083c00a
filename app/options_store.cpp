/*
 * Both methods wrap the form in a QtOptionControlSet and pass it to the options-file code: loading
 * writes into the controls, saving reads them through a const set.
 */
#include "app/options_store.h"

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

}  // namespace gw::app
