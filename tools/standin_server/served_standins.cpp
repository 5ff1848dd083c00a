/*
 * Builds the documents a server serves from ServerArguments. When asked for, it makes a CAD
 * application with a drawing and queued picks, a spreadsheet application with a workbook and a
 * selected range, and a Word application with a text and a selected span. The two storage classes
 * attach to the drawing and the workbook, so that their Save and SaveAs write files and keep track
 * of the path to write to. saveServedWorkbook writes the workbook to a named file and reports
 * every failure as AutomationError.
 */
#include "tools/standin_server/served_standins.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "standins/cad/file/drawing_file.h"
#include "standins/sheet/cell_address.h"
#include "standins/word/word_file.h"

namespace gw::standin_server {

namespace {

// Where the drawing's Save and SaveAs write.
class DrawingStorage : public DocumentStorage {
 public:
  // path_ starts out empty even when the drawing was opened from a file, so Save raises until
  // SaveAs has written once.
  explicit DrawingStorage(cad::file::DrawingFile file) : file_(std::move(file)) {}
  void save() override {
    if (!path_) throw AutomationError("The drawing has not been saved yet: SaveAs gives it a file");
    file_.save(*path_);
  }
  void saveAs(const std::u16string& path) override {
    // The drawing's file changes only once it is written: a refused or failed save leaves
    // Save writing where it did.
    const std::filesystem::path target(path);
    file_.save(target);
    path_ = target;
    // The document name becomes the file name alone: SaveAs to "out/plan.dwg" names the drawing
    // "plan.dwg".
    file_.application().setDocumentName(target.filename().u16string());
  }

 private:
  cad::file::DrawingFile file_;
  std::optional<std::filesystem::path> path_;
};

// Where the workbook's Save and SaveAs write: the file it was opened from, or the last one it
// was saved to.
class WorkbookStorage : public DocumentStorage {
 public:
  // path is the file the workbook was opened from, so Save works at once for such a workbook. For
  // a new workbook it is nullopt.
  WorkbookStorage(std::shared_ptr<sheet::xlsx::WorkbookFile> file,
                  std::optional<std::filesystem::path> path)
      : file_(std::move(file)), path_(std::move(path)) {}
  void save() override {
    if (!path_)
      throw AutomationError("The workbook has not been saved yet: SaveAs gives it a file");
    file_->save(*path_);
  }
  void saveAs(const std::u16string& path) override {
    const std::filesystem::path target(path);
    file_->save(target);
    path_ = target;
    // The workbook's name follows the file it was last saved as, like the drawing's name does
    // above.
    file_->workbook()->setName(target.filename().u16string());
  }

 private:
  std::shared_ptr<sheet::xlsx::WorkbookFile> file_;
  std::optional<std::filesystem::path> path_;
};

}  // namespace

ServedStandins openServedStandins(const ServerArguments& arguments, const char* program) {
  ServedStandins served;
  if (arguments.cad) {
    served.cad = cad::Application::create();
    // The same storage object is kept in served.drawing and given to the application, so the
    // application's Save and SaveAs go through it.
    served.drawing = std::make_shared<DrawingStorage>(
        arguments.drawing ? cad::file::DrawingFile::open(served.cad, *arguments.drawing)
                          : cad::file::DrawingFile::create(served.cad));
    served.cad->useStorage(served.drawing);
    // The picks are queued in the order given, and the application hands them out in that order.
    for (const auto& [x, y] : arguments.picks) served.cad->picks().push(x, y);
  }

  if (arguments.sheet) {
    served.excel = sheet::Application::create();
    if (arguments.workbook) {
      served.workbook = std::make_shared<sheet::xlsx::WorkbookFile>(
          sheet::xlsx::WorkbookFile::open(*arguments.workbook));
      // A note from opening the file is printed to stderr with the program's name in front, and
      // opening still goes on.
      for (const std::string& note : served.workbook->notes())
        std::fprintf(stderr, "%s: %s\n", program, note.c_str());
      served.workbook->addTo(*served.excel);
    } else {
      // Without a workbook file, a new "Book1" with a single "Sheet1" is made, so --range always
      // has an active sheet to select in.
      auto book = served.excel->addWorkbook(u"Book1");
      book->addSheet(u"Sheet1");
      served.workbook = std::make_shared<sheet::xlsx::WorkbookFile>(book);
    }
    served.workbookStorage = std::make_shared<WorkbookStorage>(
        served.workbook, arguments.workbook
                             ? std::optional<std::filesystem::path>(*arguments.workbook)
                             : std::nullopt);
    served.workbook->workbook()->useStorage(served.workbookStorage);
    if (arguments.range) {
      std::vector<sheet::Area> areas;
      try {
        // A range that cannot be parsed becomes a UsageError that names --range, instead of the
        // parser's own exception.
        areas = sheet::parseAddress(*arguments.range);
      } catch (const std::exception& e) {
        throw UsageError("--range '" + *arguments.range + "' is no range: " + e.what());
      }
      // The range is selected in the active sheet of the spreadsheet application's active
      // workbook.
      served.excel->activeWorkbook()->activeSheet()->select(areas);
    }
  }

  if (arguments.text) {
    served.word = word::Application::create();
    word::openDocument(served.word->document(), *arguments.text);
    if (arguments.selectSpan) {
      // Only END is checked against the text's length here. With a 10-character text, --select
      // 2:12 raises UsageError.
      const auto size = static_cast<long>(served.word->document().text().size());
      if (arguments.selectSpan->second > size)
        throw UsageError("--select reaches past the end of the text (" + std::to_string(size) +
                         " characters)");
      served.word->document().select(arguments.selectSpan->first, arguments.selectSpan->second);
    }
  }
  return served;
}

// served.workbook is null when no --sheet was given. The call writes through WorkbookFile
// directly, not through WorkbookStorage, so the path Save writes to and the workbook's name stay
// as they were.
Variant saveServedWorkbook(sheet::xlsx::WorkbookFile* workbook, const CallArgs& arguments) {
  if (!workbook) throw AutomationError("No workbook is served (give --sheet)");
  const std::u16string path = arguments.required(0, "FullFileName").toString();
  try {
    workbook->save(std::filesystem::path(path));
  } catch (const std::exception& e) {
    // Any exception from writing becomes an AutomationError, which carries the same message back
    // to the caller.
    throw AutomationError(e.what());
  }
  return Variant();
}

}  // namespace gw::standin_server
