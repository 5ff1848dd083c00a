// LibreOffice Calc as the running spreadsheet, over the UNO bridge: one late-bound property read,
// a four-step path with a new object at each step, and a whole Excel→ACAD run of the same
// 100-cell table as live_bench (10 × 10, bordered, a superscript in every thirteenth cell) into
// gridwell-cad. LibreOffice runs under an Xvfb and on a pipe of the benchmark's own, with its
// own profile; everything is started once and ended when the benchmarks have run.
#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "adapters/office/adapted_office.h"
#include "automation/run_state.h"
#include "excel2cad/excel_to_cad.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_client.h"
#include "platform/uno/office_bridge.h"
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

void sleepBriefly() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The table of live_bench, written as a workbook for LibreOffice to open.
void writeTable(const std::filesystem::path& path) {
  auto app = sheet::Application::create(std::make_shared<CallHooks>());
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
  sheet::xlsx::WorkbookFile(app->activeWorkbook()).save(path);
}

tools::TerminalPort& quietPort() {
  static tools::TerminalPort port(nullptr);
  port.setOption("CBXBorderThick", "1");
  port.setOption("CBXBorderColor", "1");
  return port;
}

std::unique_ptr<gw::testing::ChildProgram> startCad(const std::filesystem::path& folder) {
  auto cad = std::make_unique<gw::testing::ChildProgram>(
      std::vector<std::string>{GW_CAD_PROGRAM, "-platform", "offscreen", "--no-mouse", "--pick",
                               "0," + std::to_string(kRows * kRowHeight), "--pick",
                               std::to_string(kColumns * kColumnWidth) + ",0"},
      folder);
  gw::testing::waitUntil(
      [] { return gw::testing::nameHasOwner(*bus::busNameOf("AutoCAD.Application")); },
      sleepBriefly);
  return cad;
}

// Xvfb, a private bus, and LibreOffice with the table selected.
struct Programs {
  Programs() {
    ::setenv("GRIDWELL_OFFICE_PIPE", ("gw-bench-" + std::to_string(::getpid())).c_str(), 1);
    xvfb = std::make_unique<gw::testing::ChildProgram>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"},
        bus.folder());
    gw::testing::waitUntil([&] { return !xvfb->output().empty(); }, sleepBriefly);
    std::string display = ":";
    display += xvfb->output().substr(0, xvfb->output().find('\n'));
    ::setenv("DISPLAY", display.c_str(), 1);
    writeTable(bus.folder() / "table.xlsx");
    office = std::make_unique<gw::testing::ChildProgram>(
        std::vector<std::string>{GW_OFFICE_PROGRAM, (bus.folder() / "table.xlsx").string(),
                                 "--select", "B2:K11", "--profile",
                                 (bus.folder() / "profile").string()},
        bus.folder());
    gw::testing::waitUntil(
        [&] { return office->output().find("ready") != std::string::npos || !office->running(); },
        sleepBriefly, std::chrono::seconds(90));
    bus::useSessionBus();
    adapters::office::useAdaptedOfficeBridge();
  }
  // gridwell-office ends LibreOffice with it when told to end.
  void end() {
    office->kill(SIGTERM);
    office->wait(std::chrono::seconds(20));
    xvfb.reset();
  }
  gw::testing::PrivateBus bus;
  std::unique_ptr<gw::testing::ChildProgram> xvfb;
  std::unique_ptr<gw::testing::ChildProgram> office;
};

Programs& programs() {
  static Programs* running = new Programs;
  return *running;
}

void BM_OfficePropertyRead(benchmark::State& state) {
  programs();
  const Variant excel = getActiveObject("Excel.Application");
  excel.get("ActiveSheet").get("Name");  // the member's kind is known from here on
  const Variant sheet = excel.get("ActiveSheet");
  for (auto _ : state) benchmark::DoNotOptimize(sheet.get("Name"));
  state.counters["call_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OfficePropertyRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Application.ActiveSheet.Range("C3").Text: a new object at each step, as the conversions read.
void BM_OfficeFourStepPath(benchmark::State& state) {
  programs();
  const Variant excel = getActiveObject("Excel.Application");
  for (auto _ : state)
    benchmark::DoNotOptimize(
        excel.get("Application").get("ActiveSheet").get("Range", {Arg("C3")}).get("Text"));
}
BENCHMARK(BM_OfficeFourStepPath)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ExcelToCadLiveOffice100Cells(benchmark::State& state) {
  Programs& running = programs();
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
        sleepBriefly);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExcelToCadLiveOffice100Cells)
    ->Iterations(kRuns)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  programs().end();
  // The office bridge's threads still run: leave without tearing its libraries down.
  std::fflush(stdout);
  std::_Exit(0);
}
