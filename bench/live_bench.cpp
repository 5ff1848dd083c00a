// Automation across processes: one property read of a program in another process (gridwell-cad
// and gridwell-sheet, each serving from its Qt event loop), and a whole Excel→ACAD run of a
// 100-cell table between gridwell-sheet and gridwell-cad, on a private session bus the
// benchmark starts. Goals: a round trip under 40 µs, the table drawn live in
// under a second. Real time counts here: the work is done in the other processes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "automation/run_state.h"
#include "excel2cad/excel_to_cad.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_client.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "tests/support/private_bus.h"
#include "tools/terminal_port.h"

namespace {

using namespace gw;

constexpr std::int32_t kRows = 10;
constexpr std::int32_t kColumns = 10;
constexpr double kColumnWidth = 48.0;
constexpr double kRowHeight = 18.0;
constexpr int kRuns = 5;

// A 10 × 10 table from B2, selected: every cell bordered (the first column thick and red) and
// holding a short text, every thirteenth with a superscript.
std::shared_ptr<sheet::Application> makeTable(std::shared_ptr<CallHooks> hooks) {
  auto app = sheet::Application::create(std::move(hooks));
  auto ws = app->addWorkbook(u"table.xlsx")->addSheet(u"Table");
  const std::int32_t top = 2, left = 2, bottom = top + kRows - 1, right = left + kColumns - 1;
  ws->setColumnWidths(left, right, kColumnWidth);
  ws->setRowHeights(top, bottom, kRowHeight);
  sheet::Font superscript;
  superscript.position = sheet::VerticalPosition::Superscript;
  for (std::int32_t r = top; r <= bottom; ++r) {
    for (std::int32_t c = left; c <= right; ++c) {
      sheet::Border b{xlContinuous, xlThin, xlColorIndexAutomatic};
      if (c == left) b = {xlContinuous, xlThick, 3};
      for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                        sheet::BorderIndex::Bottom, sheet::BorderIndex::Right})
        ws->setBorder({r, c}, edge, b);
      const std::int32_t n = (r - top) * kColumns + (c - left);
      if (n % 13 == 0) {
        ws->setRichText({r, c}, {{u"m", sheet::Font{}}, {u"2", superscript}});
      } else {
        std::u16string text = u"表A0x";
        text[1] = static_cast<char16_t>(u'A' + n % 26);
        text[3] = static_cast<char16_t>(u'0' + n % 10);
        ws->setValue({r, c}, text);
      }
    }
  }
  ws->select({sheet::Area{top, left, bottom, right}});
  return app;
}

tools::TerminalPort& quietPort() {
  static tools::TerminalPort port(nullptr);
  port.setOption("CBXBorderThick", "1");
  port.setOption("CBXBorderColor", "1");
  return port;
}

// The automation calls one run of the table makes, counted in process.
std::uint64_t callsPerRun() {
  auto sheetHooks = std::make_shared<CallHooks>();
  auto cadHooks = std::make_shared<CallHooks>();
  auto sheetApp = makeTable(sheetHooks);
  auto cadApp = cad::Application::create(cadHooks);
  cadApp->picks().push(0.0, kRows * kRowHeight);
  cadApp->picks().push(kColumns * kColumnWidth, 0.0);
  auto sheetCookie = sheetApp->registerAs("Excel.Application");
  auto cadCookie = cad::registerRunning(cadApp, "AutoCAD.Application");
  automation::RunState state;
  excel2cad::RunExcelToCad(state, quietPort());
  runningObjects().revoke(sheetCookie);
  runningObjects().revoke(cadCookie);
  return sheetHooks->callCount() + cadHooks->callCount();
}

std::unique_ptr<gw::testing::ChildProgram> startAndWait(std::vector<std::string> argv,
                                                        const std::filesystem::path& folder,
                                                        const char* progId) {
  auto program = std::make_unique<gw::testing::ChildProgram>(std::move(argv), folder);
  gw::testing::waitUntil([&] { return gw::testing::nameHasOwner(*bus::busNameOf(progId)); },
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
  return program;
}

// gridwell-cad with a new drawing, its two picks given: the rectangle of the table.
std::unique_ptr<gw::testing::ChildProgram> startCad(const std::filesystem::path& folder,
                                                    std::vector<std::string> more = {}) {
  std::vector<std::string> argv = {GW_CAD_PROGRAM, "-platform",
                                   "offscreen",    "--no-mouse",
                                   "--pick",       "0," + std::to_string(kRows * kRowHeight),
                                   "--pick",       std::to_string(kColumns * kColumnWidth) + ",0"};
  argv.insert(argv.end(), more.begin(), more.end());
  return startAndWait(std::move(argv), folder, "AutoCAD.Application");
}

// The private bus, a gridwell-cad for the property reads and gridwell-sheet with the table
// selected, started once.
struct Programs {
  Programs() {
    auto book = makeTable(std::make_shared<CallHooks>())->activeWorkbook();
    sheet::xlsx::WorkbookFile(book).save(bus.folder() / "table.xlsx");
    cadProgram = startCad(bus.folder());
    sheetProgram = startAndWait({GW_SHEET_PROGRAM, "-platform", "offscreen",
                                 (bus.folder() / "table.xlsx").string(), "--select", "B2:K11"},
                                bus.folder(), "Excel.Application");
    bus::useSessionBus();
  }
  gw::testing::PrivateBus bus;
  std::unique_ptr<gw::testing::ChildProgram> cadProgram;
  std::unique_ptr<gw::testing::ChildProgram> sheetProgram;
};

Programs& programs() {
  static Programs running;
  return running;
}

void BM_PropertyReadAcrossProcesses(benchmark::State& state, const char* progId,
                                    const char* member) {
  programs();
  const Variant object = getActiveObject(progId);
  for (auto _ : state) benchmark::DoNotOptimize(object.get(member));
  state.counters["round_trip_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_PropertyReadAcrossProcesses, gridwell_cad, "AutoCAD.Application", "Version")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PropertyReadAcrossProcesses, gridwell_sheet, "Excel.Application", "Name")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Each run draws into a gridwell-cad of its own with a new drawing, started (and its first
// attach made) outside the timing: what a user sees who presses the button once.
void BM_ExcelToCadLive100Cells(benchmark::State& state) {
  Programs& running = programs();
  running.cadProgram.reset();  // the property reads' program goes: this name is the runs'
  const std::uint64_t calls = callsPerRun();
  tools::TerminalPort& port = quietPort();
  for (auto _ : state) {
    state.PauseTiming();
    bus::forgetProgramConnections();
    auto cad = startCad(running.bus.folder());
    state.ResumeTiming();
    automation::RunState run;
    excel2cad::RunExcelToCad(run, port);
    state.PauseTiming();
    if (port.statusTexts().empty() || port.statusTexts().back() != "完成制表.") {
      state.SkipWithError("the run did not draw the table");
      break;
    }
    cad.reset();
    gw::testing::waitUntil(
        [] { return !gw::testing::nameHasOwner(*bus::busNameOf("AutoCAD.Application")); },
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    state.ResumeTiming();
  }
  state.counters["calls_per_run"] = static_cast<double>(calls);
  state.counters["us_per_call"] = benchmark::Counter(
      static_cast<double>(calls) * static_cast<double>(state.iterations()) * 1e-6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExcelToCadLive100Cells)
    ->Iterations(kRuns)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
