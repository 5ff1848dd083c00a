// gridwell-standins: the stand-in applications served through COM without windows (see
// standinsUsage()). Runs a message loop, which is how a single-threaded apartment receives
// the calls of other programs, until Gridwell.StandinServer.Quit or Ctrl-C.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/automation_object.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_message_filter.h"
#include "platform/com/com_running_objects.h"
#include "platform/document_storage.h"
#include "platform/running_objects.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"
#include "standins/sheet/cell_address.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "standins/word/word_file.h"
#include "tools/standin_server/server_arguments.h"

namespace gw::standinscom {

using standinserver::UsageError;
using StandinsArguments = standinserver::ServerArguments;

namespace {

std::string standinsUsage() {
  return R"(gridwell-standins: the stand-in applications without windows, served through COM and
registered in the system's table of running objects, for tests of the Windows build.
  gridwell-standins [--sheet BOOK.xlsx [--range B3:D5] | --new-sheet]
                    [--word DOC.txt|DOC.docx [--select START:END]]
                    [--cad [IN.dxf]] [--pick X,Y ...] [--busy N]
  --sheet BOOK.xlsx   serves Excel.Application with this workbook (its saved selection, or
                      --range on its active sheet)
  --new-sheet         serves Excel.Application with a new workbook
  --word DOC          serves Word.Application with this text (all of it selected, or
                      --select START:END in characters)
  --cad [IN.dxf]      serves AutoCAD.Application with a new drawing or this one; its picks are
                      answered by the --pick points in order, then aborted
  --busy N            puts the first N calls off ("retry later"), as a busy application does
It also serves Gridwell.StandinServer: SaveWorkbook(PATH) saves the workbook as XLSX, Quit
ends the program (a drawing is saved through AutoCAD.Application's ActiveDocument.SaveAs).
A ProgID that Windows does not know yet is named for the user while the program runs.
)";
}

constexpr const char* kProgram = "gridwell-standins";
constexpr const char* kControlProgId = "Gridwell.StandinServer";

DWORD mainThread = 0;

// Where the drawing's Save and SaveAs write.
class DrawingStorage : public DocumentStorage {
 public:
  explicit DrawingStorage(cad::file::DrawingFile file) : file_(std::move(file)) {}
  void save() override {
    if (!path_) throw AutomationError("The drawing has not been saved yet: SaveAs gives it a file");
    file_.save(*path_);
  }
  void saveAs(const std::u16string& path) override {
    path_ = std::filesystem::path(path.begin(), path.end());
    file_.save(*path_);
    file_.application().setDocumentName(path_->filename().u16string());
  }

 private:
  cad::file::DrawingFile file_;
  std::optional<std::filesystem::path> path_;
};

// Gridwell.StandinServer: saving the workbook, and ending the program.
class Control : public AutoObject<Control> {
 public:
  static constexpr std::string_view kClassName = "StandinServer";
  static std::shared_ptr<Control> create(sheet::xlsx::WorkbookFile* workbook) {
    return std::shared_ptr<Control>(new Control(workbook));
  }
  static const MemberTable<Control>& members() {
    static const MemberTable<Control> table = [] {
      MemberTable<Control> t;
      t.method("SaveWorkbook", [](Control& c, const CallArgs& a) {
        if (!c.workbook_) throw AutomationError("No workbook is served (give --sheet)");
        const std::u16string path = a.required(0, "FullFileName").toString();
        try {
          c.workbook_->save(std::filesystem::path(path.begin(), path.end()));
        } catch (const std::exception& e) {
          throw AutomationError(e.what());
        }
        return Variant();
      });
      t.method("Quit", [](Control&, const CallArgs&) {
        // Ends the loop once this call has been answered.
        PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
        return Variant();
      });
      return t;
    }();
    return table;
  }

 private:
  explicit Control(sheet::xlsx::WorkbookFile* workbook)
      : AutoObject(std::make_shared<CallHooks>()), workbook_(workbook) {}
  sheet::xlsx::WorkbookFile* workbook_;
};

BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
  return TRUE;
}

int serve(const StandinsArguments& arguments) {
  com::ensureComInitialized();
  if (arguments.busyCalls > 0) com::installMessageFilter(arguments.busyCalls);
  mainThread = GetCurrentThreadId();
  // The thread's message queue exists before anyone posts to it.
  MSG message;
  PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);

  std::vector<std::pair<std::string, ObjectRef>> served;
  std::shared_ptr<cad::Application> cad;
  std::shared_ptr<DrawingStorage> drawing;  // the CAD program holds it weakly
  if (arguments.cad) {
    cad = cad::Application::create();
    drawing = std::make_shared<DrawingStorage>(
        arguments.drawing ? cad::file::DrawingFile::open(cad, *arguments.drawing)
                          : cad::file::DrawingFile::create(cad));
    cad->useStorage(drawing);
    for (const auto& [x, y] : arguments.picks) cad->picks().push(x, y);
    served.emplace_back("AutoCAD.Application", cad);
  }

  std::shared_ptr<sheet::Application> excel;
  std::optional<sheet::xlsx::WorkbookFile> workbook;
  if (arguments.sheet) {
    excel = sheet::Application::create();
    if (arguments.workbook) {
      workbook.emplace(sheet::xlsx::WorkbookFile::open(*arguments.workbook));
      for (const std::string& note : workbook->notes())
        std::fprintf(stderr, "%s: %s\n", kProgram, note.c_str());
      workbook->addTo(*excel);
    } else {
      auto book = excel->addWorkbook(u"Book1");
      book->addSheet(u"Sheet1");
      workbook.emplace(book);
    }
    if (arguments.range) {
      std::vector<sheet::Area> areas;
      try {
        areas = sheet::parseAddress(*arguments.range);
      } catch (const std::exception& e) {
        throw UsageError("--range '" + *arguments.range + "' is no range: " + e.what());
      }
      excel->activeWorkbook()->activeSheet()->select(areas);
    }
    served.emplace_back("Excel.Application", excel);
  }

  std::shared_ptr<word::Application> wordApp;
  if (arguments.text) {
    wordApp = word::Application::create();
    word::openDocument(wordApp->document(), *arguments.text);
    if (arguments.selectSpan) {
      const auto size = static_cast<long>(wordApp->document().text().size());
      if (arguments.selectSpan->second > size)
        throw UsageError("--select reaches past the end of the text (" + std::to_string(size) +
                         " characters)");
      wordApp->document().select(arguments.selectSpan->first, arguments.selectSpan->second);
    }
    served.emplace_back("Word.Application", wordApp);
  }
  served.emplace_back(kControlProgId, Control::create(workbook ? &*workbook : nullptr));

  {
    std::vector<std::unique_ptr<com::ActiveObjectRegistration>> registrations;
    std::string names;
    for (const auto& [progId, object] : served) {
      registrations.push_back(std::make_unique<com::ActiveObjectRegistration>(progId, object));
      names += (names.empty() ? "" : ", ") + progId;
    }
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    std::printf("%s: serving %s\n", kProgram, names.c_str());
    std::fflush(stdout);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}

}  // namespace
}  // namespace gw::standinscom

int main(int argc, char** argv) {
  using namespace gw::standinscom;
  StandinsArguments arguments;
  try {
    arguments = gw::standinserver::parseServerArguments(
        std::vector<std::string>(argv + 1, argv + argc), {.validProgId = {}, .busy = true});
    if (arguments.help) {
      std::fputs(standinsUsage().c_str(), stdout);
      return 0;
    }
    return serve(arguments);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s: %s\nTry %s --help.\n", kProgram, e.what(), kProgram);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}
