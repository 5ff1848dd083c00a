/*
 * Keeps a workbook model together with the package it came from and the record of what that
 * package holds, so that a save rewrites only what changed. Opening reads the bytes into a Package
 * and lets readWorkbook build the model and record. The in-memory constructor starts from a
 * generated template instead. Each save or toBytes writes through writeWorkbook and then replaces
 * the package and record with the new output, so the next save compares against what was last
 * written.
 */
#include "standins/sheet/xlsx/workbook_file.h"

#include "platform/files/replacing_file.h"
#include "platform/text.h"
#include "standins/sheet/xlsx/file_io.h"
#include "standins/sheet/xlsx/file_state.h"
#include "standins/sheet/xlsx/new_workbook.h"
#include "standins/sheet/xlsx/package.h"
#include "standins/sheet/xlsx/workbook_reader.h"
#include "standins/sheet/xlsx/workbook_writer.h"

namespace gw::sheet::xlsx {

// package holds the bytes last read or written, and file is the matching record of parts, sheets
// and formats. notes keeps the reader's repair messages.
struct WorkbookFile::State {
  std::shared_ptr<Workbook> workbook;
  std::unique_ptr<Package> package;
  WorkbookState file;
  std::vector<std::string> notes;
};

WorkbookFile::WorkbookFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
WorkbookFile::WorkbookFile(WorkbookFile&&) noexcept = default;
WorkbookFile& WorkbookFile::operator=(WorkbookFile&&) noexcept = default;
WorkbookFile::~WorkbookFile() = default;

WorkbookFile WorkbookFile::open(const std::filesystem::path& path) {
  // The file name, not the full path, becomes the workbook's name; the full path names the source
  // in errors.
  return fromBytes(readWholeFile(path), path.string(), utf8ToUtf16(path.filename().string()));
}

WorkbookFile WorkbookFile::fromBytes(std::string bytes, const std::string& source,
                                     std::u16string name, PackageLimits limits) {
  auto state = std::make_unique<State>();
  state->package = std::make_unique<Package>(std::move(bytes), source, limits);
  LoadedWorkbook loaded = readWorkbook(*state->package, std::move(name));
  state->workbook = std::move(loaded.workbook);
  state->file = std::move(loaded.state);
  state->notes = std::move(loaded.notes);
  return WorkbookFile(std::move(state));
}

WorkbookFile::WorkbookFile(std::shared_ptr<Workbook> workbook) : state_(std::make_unique<State>()) {
  // The template is built from the workbook's default font before the workbook is moved into the
  // state.
  NewWorkbook made = newWorkbookPackage(workbook->defaultFont());
  state_->workbook = std::move(workbook);
  state_->package = std::make_unique<Package>(std::move(made.bytes), "new workbook");
  state_->file = std::move(made.state);
}

const std::vector<std::string>& WorkbookFile::notes() const {
  return state_->notes;
}

const std::shared_ptr<Workbook>& WorkbookFile::workbook() const {
  return state_->workbook;
}

std::shared_ptr<Workbook> WorkbookFile::addTo(Application& app) {
  const Workbook& loaded = *state_->workbook;
  std::shared_ptr<Workbook> opened = app.addWorkbook(loaded.name(), loaded.defaultFont());
  // The application makes its own workbook; it takes over the loaded one's sheets.
  *opened = std::move(*state_->workbook);
  state_->workbook = opened;
  return opened;
}

std::string WorkbookFile::toBytes() {
  SavedWorkbook saved = writeWorkbook(*state_->package, *state_->workbook, state_->file);
  // The package is built from a copy of the bytes, under the same source name, before the bytes
  // are moved out as the result.
  auto package = std::make_unique<Package>(saved.bytes, state_->package->file());
  state_->package = std::move(package);
  state_->file = std::move(saved.state);
  return std::move(saved.bytes);
}

void WorkbookFile::save(const std::filesystem::path& path) {
  // Opened first, so that a target that cannot be replaced is refused before any work.
  files::ReplacingFile file(path);
  // The package and record are replaced only after write and commit succeed, so a failed save
  // leaves the state matching the previous package.
  SavedWorkbook saved = writeWorkbook(*state_->package, *state_->workbook, state_->file);
  file.write(saved.bytes);
  file.commit();
  // From here on, the package is named by the saved path in errors.
  state_->package = std::make_unique<Package>(std::move(saved.bytes), path.string());
  state_->file = std::move(saved.state);
}

}  // namespace gw::sheet::xlsx
