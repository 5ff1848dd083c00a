// The window's option controls as the options file sees them: each widget behind the Qt-free
// OptionControl of its kind, and the 17 of them in component order.
#pragma once

#include <memory>
#include <vector>

#include "codecs/options_file/control_design.h"
#include "codecs/options_file/option_control.h"

class QWidget;

namespace gw::app {

// One option control of the window: a QLineEdit (edit field), a QComboBox (editable combo box
// or drop-down list), a QCheckBox or the TRadioGroup, as `design` says. Check boxes run their
// click handlers through their toggled signal, which setChecked emits on a change.
std::unique_ptr<options_file::OptionControl> makeQtOptionControl(
    QWidget& widget, const options_file::ControlDesign& design);

class QtOptionControlSet final : public options_file::OptionControlSet {
 public:
  // The option controls of `form`, found by name in the order automation::optionControls() gives.
  // Raises std::logic_error when one is missing or of another kind.
  explicit QtOptionControlSet(QWidget& form);
  ~QtOptionControlSet() override;

  std::size_t count() const override { return controls_.size(); }
  options_file::OptionControl& at(std::size_t index) override { return *controls_.at(index); }
  const options_file::OptionControl& at(std::size_t index) const override {
    return *controls_.at(index);
  }

 private:
  std::vector<std::unique_ptr<options_file::OptionControl>> controls_;
};

}  // namespace gw::app
