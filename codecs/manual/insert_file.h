// TInsertFile: holds one file as a compressed block together with the file's name, keeps the
// block with the window's description (AnyFileData) and writes the expanded file on request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codecs/manual/memory_stream.h"
#include "codecs/manual/save_dialog.h"

namespace gw::manual {

inline constexpr std::string_view kEmptyAnyFile = "[Empty]";

class TInsertFile {
 public:
  // Nothing held, AnyFile "[Empty]".
  TInsertFile() = default;

  // The name of the held file as it was taken in; "[Empty]" when none.
  const std::string& AnyFile() const { return anyFile_; }
  // The running program's assignment: stores the name and leaves the held block as it is.
  void setAnyFile(std::string_view name) { anyFile_ = name; }

  // The take-in (what assigning AnyFile does where the window is designed): compresses `file`
  // into a temporary "<name>.zip" in `scratch` (beside the file when empty), holds that block
  // and names the file in AnyFile. A file that does not exist leaves nothing held and AnyFile
  // "[Empty]". Raises on a file error; the temporary file is removed either way.
  void TakeIn(const std::filesystem::path& file, const std::filesystem::path& scratch = {});

  bool holdsBlock() const { return !block_.empty(); }
  std::int32_t heldLength() const { return static_cast<std::int32_t>(block_.size()); }
  std::span<const std::uint8_t> heldBlock() const { return block_; }

  // The value of AnyFileData: the held length (signed 32-bit, little-endian) and the block;
  // nullopt when nothing is held, which stores no AnyFileData at all.
  std::optional<Bytes> writeAnyFileData() const;
  // Reads a stored AnyFileData. No bytes leave the component unchanged; otherwise the block
  // replaces the held one. Raises BlockError when the value is shorter than its length says.
  void readAnyFileData(std::span<const std::uint8_t> value);

  // Asks `dialog` where to save (filter "<description>(*.<extension>)|*.<extension>", the
  // file-name part of AnyFile proposed) and writes the expanded file there. Does nothing when
  // no block is held or the dialog is cancelled. `release` frees the block afterwards.
  void SaveWithDialog(SaveDialog& dialog, std::string_view description, std::string_view extension,
                      bool release);
  // The same save to `path`, without a dialog. The block is expanded before the file is
  // created, so a damaged block (BlockError) writes nothing; a file that cannot be created
  // raises FileError and the block stays held.
  void SaveToPath(const std::filesystem::path& path, bool release);

 private:
  std::string anyFile_{kEmptyAnyFile};
  Bytes block_;
};

}  // namespace gw::manual
