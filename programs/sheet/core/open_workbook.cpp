/*
 * Ties a workbook file to the program's open-document bookkeeping and relays the workbook's change
 * notices. create and open each build a fresh Application, then bind makes the object the
 * workbook's observer and storage. bind needs a shared_ptr, so objects are made through create and
 * open and not directly. A notice that changes cells, layout or sheets marks the document modified
 * before it goes on to observer_, if one is set. Selection and active-sheet notices go on without
 * marking.
 */
#include "programs/sheet/core/open_workbook.h"

#include "platform/text.h"

namespace gw::programs::sheet {

// book_ is read from file_ after file_ has been moved in, which relies on file_ being declared
// before book_.
OpenWorkbook::OpenWorkbook(std::shared_ptr<gw::sheet::Application> app,
                           gw::sheet::xlsx::WorkbookFile file,
                           std::optional<std::filesystem::path> path)
    : OpenDocument(std::move(path), std::string(kNoFileYetMessage)),
      app_(std::move(app)),
      file_(std::move(file)),
      book_(file_.workbook()) {}

OpenWorkbook::~OpenWorkbook() {
  // The observer is cleared only while it is still this object, so an observer set since then is
  // left in place.
  if (book_->observer() == this) book_->setObserver(nullptr);
}

std::shared_ptr<OpenWorkbook> OpenWorkbook::bind(std::shared_ptr<OpenWorkbook> workbook) {
  workbook->book_->setObserver(workbook.get());
  workbook->book_->useStorage(workbook);
  return workbook;
}

std::shared_ptr<OpenWorkbook> OpenWorkbook::create() {
  auto app = gw::sheet::Application::create();
  // A new workbook gets one sheet and no path, so its first save has no file to write to yet.
  std::shared_ptr<gw::sheet::Workbook> book = app->addWorkbook(kNewWorkbookName);
  book->addSheet(kNewSheetName);
  gw::sheet::xlsx::WorkbookFile file(book);
  return bind(std::shared_ptr<OpenWorkbook>(new OpenWorkbook(app, std::move(file), std::nullopt)));
}

std::shared_ptr<OpenWorkbook> OpenWorkbook::open(const std::filesystem::path& path) {
  auto app = gw::sheet::Application::create();
  auto file = gw::sheet::xlsx::WorkbookFile::open(path);
  file.addTo(*app);
  return bind(std::shared_ptr<OpenWorkbook>(new OpenWorkbook(app, std::move(file), path)));
}

void OpenWorkbook::writeFile(const std::filesystem::path& path) {
  file_.save(path);
}

void OpenWorkbook::takeName(const std::filesystem::path& path) {
  // The workbook takes the file's name, extension included, converted from UTF-8 to UTF-16.
  book_->setName(utf8ToUtf16(path.filename().string()));
}

void OpenWorkbook::cellsChanged(const gw::sheet::Worksheet& sheet, const gw::sheet::Area& area) {
  markModified();
  if (observer_) observer_->cellsChanged(sheet, area);
}

void OpenWorkbook::layoutChanged(const gw::sheet::Worksheet& sheet) {
  markModified();
  if (observer_) observer_->layoutChanged(sheet);
}

// A change of selection does not mark the document modified.
void OpenWorkbook::selectionChanged(const gw::sheet::Worksheet& sheet) {
  if (observer_) observer_->selectionChanged(sheet);
}

void OpenWorkbook::sheetsChanged() {
  markModified();
  if (observer_) observer_->sheetsChanged();
}

void OpenWorkbook::activeSheetChanged() {
  if (observer_) observer_->activeSheetChanged();
}

}  // namespace gw::programs::sheet
