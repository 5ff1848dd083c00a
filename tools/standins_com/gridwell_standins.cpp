// gridwell-standins: the stand-in applications served through COM without windows (see
// standinsUsage()). Runs a message loop, which is how a single-threaded apartment receives
// the calls of other programs, until Gridwell.StandinServer.Quit or Ctrl-C.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation_object.h"
#include "platform/com/com_apartment.h"
#include "platform/com/com_message_filter.h"
#include "platform/com/com_running_objects.h"
#include "platform/prog_ids.h"
#include "platform/running_objects.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "tools/standin_server/served_standins.h"
#include "tools/standin_server/server_arguments.h"

namespace gw::standins_com {

using standin_server::UsageError;
using StandinsArguments = standin_server::ServerArguments;

namespace {

constexpr const char* kProgram = "gridwell-standins";
constexpr const char* kControlProgId = "Gridwell.StandinServer";

// A ProgID as the system's registry takes one: up to 39 letters, digits and dots, not
// starting with a digit.
bool isComProgId(const std::string& id) {
  if (id.empty() || id.size() > 39 || (id.front() >= '0' && id.front() <= '9')) return false;
  for (char c : id) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '.') return false;
  }
  return true;
}

// The options of this server: further ProgIDs (versions, compatible programs'), calls put off as
// by a busy application.
const standin_server::ServerOptionSet kOptions = {.validProgId = isComProgId, .busy = true};

// Each --prog-id is registered with the object of the application it names a version of or
// stands in for; one of an application not served is refused.
void addFurtherProgIds(const StandinsArguments& arguments,
                       std::vector<std::pair<std::string, ObjectRef>>& served) {
  const std::size_t applications = served.size();
  for (const std::string& id : arguments.progIds) {
    const std::string_view application = applicationProgIdOf(id);
    auto found = std::find_if(served.begin(), served.begin() + applications,
                              [application](const auto& s) { return s.first == application; });
    if (application.empty() || found == served.begin() + applications)
      throw UsageError("--prog-id " + id + " belongs to no served application");
    ObjectRef object = found->second;
    served.emplace_back(id, std::move(object));
  }
}

std::string standinsUsage() {
  return standin_server::serverHelp(
      kOptions, kProgram,
      "the stand-in applications without windows, served through COM and\n"
      "registered in the system's table of running objects, for tests of the Windows build.",
      "It also serves Gridwell.StandinServer: SaveWorkbook(PATH) saves the workbook as XLSX, "
      "Quit\n"
      "ends the program (a drawing is saved through AutoCAD.Application's "
      "ActiveDocument.SaveAs).\n"
      "A ProgID that Windows does not know yet is named for the user while the program runs.");
}

DWORD mainThread = 0;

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
        return standin_server::saveServedWorkbook(c.workbook_, a);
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
  standin_server::ServedStandins standins = standin_server::openServedStandins(arguments, kProgram);
  if (standins.cad) served.emplace_back(kCadProgId, standins.cad);
  if (standins.excel) served.emplace_back(kSpreadsheetProgId, standins.excel);
  if (standins.word) served.emplace_back(kWordProcessorProgId, standins.word);
  addFurtherProgIds(arguments, served);
  served.emplace_back(kControlProgId,
                      Control::create(standins.workbook ? &*standins.workbook : nullptr));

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
}  // namespace gw::standins_com

int main(int argc, char** argv) {
  using namespace gw::standins_com;
  StandinsArguments arguments;
  try {
    arguments = gw::standin_server::parseServerArguments(
        std::vector<std::string>(argv + 1, argv + argc), kOptions);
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
