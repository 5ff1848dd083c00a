// The narrow port through which a conversion reaches the main window that started it.
#pragma once

#include <string>
#include <string_view>

namespace gw::automation {

// The GUI implements it with its real controls; the command-line tool with a terminal progress
// bar and option values from flags; tests with a recording fake. Texts are UTF-8.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Panel 0 of the status bar.
  virtual void setStatusText(std::string_view text) = 0;
  // A conversion's pie gauge ("GaugeExcel", "GaugeCAD", "GaugeWord"), 0..100.
  virtual void setGauge(std::string_view gauge, int percent) = 0;
  // The caption of a label ("LabelExcel", ...).
  virtual void setCaption(std::string_view control, std::string_view text) = 0;
  // Enables or disables a command by its control name ("TBExcel", "MFile", "DRBCanExcel", ...).
  virtual void setEnabled(std::string_view control, bool enabled) = 0;
  // Slides the window away towards the tray and minimises the program.
  virtual void slideAway() = 0;
  // Brings the main window to the front and restores the program; true when that succeeded.
  virtual bool forceForeground() = 0;
  // Lets the window process every pending message (repaint, a click on Cancel).
  virtual void pumpMessages() = 0;
  // A modal message box captioned with the program title.
  virtual void showMessage(std::string_view text) = 0;
  // The CAD program is about to ask the user for a point with `prompt`; the window tells the
  // user where to look. Nothing by default.
  virtual void pickWaits(std::string_view prompt) { (void)prompt; }

  // Option controls, read live by control name.
  virtual std::string text(std::string_view control) const = 0;
  virtual bool checked(std::string_view control) const = 0;
  virtual int itemIndex(std::string_view control) const = 0;
};

}  // namespace gw::automation
