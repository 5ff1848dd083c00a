// Where the window's option controls are kept from one start to the next.
#pragma once

#include <filesystem>

class QWidget;

namespace gw::app {

class OptionsStore {
 public:
  virtual ~OptionsStore() = default;
  // Restores the option controls of `form` from `file`; raises on a damaged file, with the
  // controls restored up to the failing record.
  virtual void LoadOptions(QWidget& form, const std::filesystem::path& file) = 0;
  // Writes the option controls of `form` to `file`; raises when it cannot be written.
  virtual void SaveOptions(QWidget& form, const std::filesystem::path& file) = 0;
};

// The options file: one record per option control of the window (options_file/). A failed
// save leaves the previous file as it was.
class OptionsFileStore : public OptionsStore {
 public:
  void LoadOptions(QWidget& form, const std::filesystem::path& file) override;
  void SaveOptions(QWidget& form, const std::filesystem::path& file) override;
};

// Where the options file is kept: the executable's file name with its last extension replaced
// by ".opt" (appended when it has none). A program run where it was built, or copied, keeps it
// beside the executable. An installed program keeps it in the user's configuration folder:
// on Linux one whose folder is PREFIX/bin beside PREFIX/share/gridwell, in
// $XDG_CONFIG_HOME/gridwell/ (~/.config/gridwell/ by default); on Windows one whose folder the
// user cannot write (under Program Files), in %APPDATA%\Gridwell\.
std::filesystem::path optionsFileName(const std::filesystem::path& executable);

// True for an installed program, as above (options_location*.cpp).
bool isInstalledProgram(const std::filesystem::path& executable);

}  // namespace gw::app
