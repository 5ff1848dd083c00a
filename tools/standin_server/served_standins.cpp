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

namespace gw::standinserver {

namespace {

// Where the drawing's Save and SaveAs write.
class DrawingStorage : public DocumentStorage {
 public:
  explicit DrawingStorage(cad::file::DrawingFile file) : file_(std::move(file)) {}
  void save() override {
    if (!path_) throw AutomationError("The drawing has not been saved yet: SaveAs gives it a file");
    file_.save(*path_);
  }
  void saveAs(const std::u16string& path) override {
    path_ = std::filesystem::path(path);
    file_.save(*path_);
    file_.application().setDocumentName(path_->filename().u16string());
  }

 private:
  cad::file::DrawingFile file_;
  std::optional<std::filesystem::path> path_;
};

}  // namespace

ServedStandins openServedStandins(const ServerArguments& arguments, const char* program) {
  ServedStandins served;
  if (arguments.cad) {
    served.cad = cad::Application::create();
    served.drawing = std::make_shared<DrawingStorage>(
        arguments.drawing ? cad::file::DrawingFile::open(served.cad, *arguments.drawing)
                          : cad::file::DrawingFile::create(served.cad));
    served.cad->useStorage(served.drawing);
    for (const auto& [x, y] : arguments.picks) served.cad->picks().push(x, y);
  }

  if (arguments.sheet) {
    served.excel = sheet::Application::create();
    if (arguments.workbook) {
      served.workbook.emplace(sheet::xlsx::WorkbookFile::open(*arguments.workbook));
      for (const std::string& note : served.workbook->notes())
        std::fprintf(stderr, "%s: %s\n", program, note.c_str());
      served.workbook->addTo(*served.excel);
    } else {
      auto book = served.excel->addWorkbook(u"Book1");
      book->addSheet(u"Sheet1");
      served.workbook.emplace(book);
    }
    if (arguments.range) {
      std::vector<sheet::Area> areas;
      try {
        areas = sheet::parseAddress(*arguments.range);
      } catch (const std::exception& e) {
        throw UsageError("--range '" + *arguments.range + "' is no range: " + e.what());
      }
      served.excel->activeWorkbook()->activeSheet()->select(areas);
    }
  }

  if (arguments.text) {
    served.word = word::Application::create();
    word::openDocument(served.word->document(), *arguments.text);
    if (arguments.selectSpan) {
      const auto size = static_cast<long>(served.word->document().text().size());
      if (arguments.selectSpan->second > size)
        throw UsageError("--select reaches past the end of the text (" + std::to_string(size) +
                         " characters)");
      served.word->document().select(arguments.selectSpan->first, arguments.selectSpan->second);
    }
  }
  return served;
}

Variant saveServedWorkbook(sheet::xlsx::WorkbookFile* workbook, const CallArgs& arguments) {
  if (!workbook) throw AutomationError("No workbook is served (give --sheet)");
  const std::u16string path = arguments.required(0, "FullFileName").toString();
  try {
    workbook->save(std::filesystem::path(path));
  } catch (const std::exception& e) {
    throw AutomationError(e.what());
  }
  return Variant();
}

}  // namespace gw::standinserver
