// The options file: one record per option control (name, size, state stream and, for a combo
// box, the selected entry), written on quit and read back when the window is created.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "codecs/options_file/form_writer.h"
#include "codecs/options_file/option_control.h"

namespace gw::options_file {

// The records of every control of `controls`, in their order. Raises std::invalid_argument for
// a control that is no option control of the window's design.
Bytes writeOptions(const OptionControlSet& controls);

// Applies the records of `file` to `controls`: at most one record per control, each to the
// control it names (without regard to letter case), records of unknown names skipped. Raises
// OptionsFileError for a damaged record, and for a control's record of more than
// kMaxControlRecordBytes; the records before it stay applied and the refused one changes
// nothing.
void readOptions(OptionControlSet& controls, std::span<const std::uint8_t> file);

// The largest options file we read (the window's own are a few kilobytes).
inline constexpr std::uint64_t kMaxOptionsFileBytes = 16u << 20;
// The largest record of a control of the window (its own take a few hundred bytes): a text or
// a list longer than the window can show is no option it wrote.
inline constexpr std::size_t kMaxControlRecordBytes = 64u << 10;

// readOptions on the file's contents. A file that is no regular file, or larger than
// kMaxOptionsFileBytes, is refused unread. Raises OptionsFileError naming the file.
void loadOptionsInto(OptionControlSet& controls, const std::filesystem::path& file);

// writeOptions into `file`, through a temporary file beside it, so that a failed save leaves the
// previous file as it was. A symbolic link in the place of `file` is refused, never followed.
// Raises FileError (replace_file.h).
void saveOptionsFrom(const OptionControlSet& controls, const std::filesystem::path& file);

}  // namespace gw::options_file
