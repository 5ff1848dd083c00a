/*
 * Moves one file into and out of TInsertFile's compressed block. TakeIn compresses a file through
 * a temporary file into block_. writeAnyFileData and readAnyFileData turn block_ into its
 * length-prefixed stored form and back. SaveWithDialog and SaveToPath expand the block with
 * DecompressStream and write it out. Name and block are set apart: readAnyFileData and setAnyFile
 * each leave the other untouched.
 */
#include "codecs/manual/insert_file.h"

#include <limits>
#include <system_error>

#include "codecs/files/replace_file.h"
#include "codecs/manual/unit_compress.h"
#include "codecs/manual/whole_file.h"

namespace gw::manual {

namespace {

// Removes the take-in's temporary file on every way out.
struct RemoveOnExit {
  std::filesystem::path path;
  ~RemoveOnExit() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when the temporary was never
    // created.
    std::filesystem::remove(path, ec);
  }
};

}  // namespace

void TInsertFile::TakeIn(const std::filesystem::path& file, const std::filesystem::path& scratch) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    anyFile_ = kEmptyAnyFile;
    block_.clear();
    return;
  }
  // With no scratch folder, /a/m.doc is compressed into /a/m.doc.zip; with scratch /t, into
  // /t/m.doc.zip.
  std::filesystem::path temporary = scratch.empty() ? file : scratch / file.filename();
  temporary += ".zip";
  // Declared before CompressFile, so the temporary goes even when compressing or reading throws.
  RemoveOnExit cleanup{temporary};
  CompressFile(file, temporary);
  anyFile_ = file.string();
  Bytes block = readWholeFile(temporary);
  // Keeps heldLength's int32 cast and the stored length non-negative.
  if (block.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw BlockError("A block holds less than 2 GiB");
  }
  // block_ changes only once every step has passed, so a throw leaves the previous block held.
  block_ = std::move(block);
}

std::optional<Bytes> TInsertFile::writeAnyFileData() const {
  if (!holdsBlock()) return std::nullopt;
  auto n = static_cast<std::uint32_t>(heldLength());
  Bytes value;
  value.reserve(4 + block_.size());
  // Lowest byte first: a length of 300 is stored as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8)
    value.push_back(static_cast<std::uint8_t>(n >> shift));
  value.insert(value.end(), block_.begin(), block_.end());
  return value;
}

void TInsertFile::readAnyFileData(std::span<const std::uint8_t> value) {
  // Matches writeAnyFileData, which stores nothing for an empty component.
  if (value.empty()) return;
  if (value.size() < 4) throw BlockError("AnyFileData ends inside its length");
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(value[i]) << (8 * i);
  // Read as signed, so a length of 2^31 or more is refused; bytes past the n held ones are
  // ignored.
  auto n = static_cast<std::int32_t>(u);
  if (n < 0 || static_cast<std::size_t>(n) > value.size() - 4) {
    throw BlockError("AnyFileData holds fewer bytes than its length " + std::to_string(n));
  }
  auto held = value.subspan(4, static_cast<std::size_t>(n));
  block_.assign(held.begin(), held.end());
}

void TInsertFile::SaveWithDialog(SaveDialog& dialog, std::string_view description,
                                 std::string_view extension, bool release) {
  if (!holdsBlock()) return;
  SaveDialogRequest request = saveDialogRequest(description, extension, anyFile_);
  std::optional<std::filesystem::path> chosen = dialog.ask(request);
  if (!chosen) return;
  SaveToPath(withDefaultExtension(*chosen, request), release);
}

void TInsertFile::SaveToPath(const std::filesystem::path& path, bool release) {
  if (!holdsBlock()) return;
  // Expanded before the file is touched, so a BlockError leaves any existing file as it was.
  MemoryStream expanded = DecompressStream(MemoryStream{block_, 0});
  files::replaceFile(path, expanded.bytes);
  // Freed only after the write succeeded.
  if (release) block_.clear();
}

}  // namespace gw::manual
