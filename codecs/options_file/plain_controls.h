// Option controls held in memory, starting as the window designs them: the control set of the
// command-line tool (an options file read into them gives its --set values) and of tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codecs/options_file/control_design.h"
#include "codecs/options_file/option_control.h"

namespace gw::options_file {

// Behaves as the window's control of its kind does when the options file restores it.
class PlainControl final : public OptionControl {
 public:
  explicit PlainControl(const ControlDesign& design);

  const ControlDesign& design() const { return *design_; }

  std::string name() const override { return std::string(design_->name); }
  std::string text() const override;
  bool checked() const override { return checked_; }
  int itemIndex() const override { return itemIndex_; }
  std::vector<std::string> items() const override { return items_; }

  void setText(std::string_view text) override;
  void setChecked(bool checked) override;
  void setItems(const std::vector<std::string>& items) override;
  void setItemIndex(int index) override;

  // A check box's click handler: runs whenever its state changes.
  std::function<void(PlainControl&)> onClick;

 private:
  const ControlDesign* design_;
  std::string text_;
  bool checked_ = false;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class PlainControlSet final : public OptionControlSet {
 public:
  // The 17 option controls of the window in component order, as designed.
  PlainControlSet();

  std::size_t count() const override { return controls_.size(); }
  PlainControl& at(std::size_t index) override { return controls_.at(index); }
  const PlainControl& at(std::size_t index) const override { return controls_.at(index); }

  // The control named exactly `name`; raises std::out_of_range when there is none.
  PlainControl& operator[](std::string_view name);
  const PlainControl& operator[](std::string_view name) const;

 private:
  std::vector<PlainControl> controls_;
};

// Each control's value as the command line's --set takes it: the text of an edit field or an
// editable combo box, "0" or "1" for a check box, the item index of the radio group or a
// drop-down list (left out while no entry is selected).
std::vector<std::pair<std::string, std::string>> optionSettings(const OptionControlSet& controls);

}  // namespace gw::options_file
