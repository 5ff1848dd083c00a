// What the options file needs of the window's option controls: a Qt-free view of one control
// and of the set of them in component order. The window adapts its widgets to these; tests and
// the command-line tool use the plain controls of plain_controls.h. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gw::options_file {

class OptionControl {
 public:
  virtual ~OptionControl() = default;

  // The control's name ("EditThin"); it selects the control's design (control_design.h).
  virtual std::string name() const = 0;

  // An edit field's text, an editable combo box's text or a drop-down list's selected entry
  // ("" when none is selected).
  virtual std::string text() const = 0;
  // A check box's state.
  virtual bool checked() const = 0;
  // The selected entry of a combo box or the selected button of the radio group, -1 for none.
  virtual int itemIndex() const = 0;
  // The entries of a combo box or the buttons of the radio group.
  virtual std::vector<std::string> items() const = 0;

  // Restoring, in the order the options file gives:
  // Sets the text; a drop-down list selects the entry with that text (none when no entry has it).
  virtual void setText(std::string_view text) = 0;
  // Sets a check box's state and runs its click handler when the state changes.
  virtual void setChecked(bool checked) = 0;
  // Replaces the whole list. Afterwards no entry is selected; an editable combo box keeps its
  // text. The radio group keeps its selection when it is still inside the new list.
  virtual void setItems(const std::vector<std::string>& items) = 0;
  // Selects an entry (the radio group: a button) without running a click handler; -1 or an
  // index outside the list selects none.
  virtual void setItemIndex(int index) = 0;
};

// The window's option controls in component order.
class OptionControlSet {
 public:
  virtual ~OptionControlSet() = default;
  virtual std::size_t count() const = 0;
  virtual OptionControl& at(std::size_t index) = 0;
  virtual const OptionControl& at(std::size_t index) const = 0;
};

}  // namespace gw::options_file
