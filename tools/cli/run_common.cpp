#include "tools/cli/run_common.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "automation/control_names.h"
#include "automation/conversion_run.h"
#include "cad2excel/cad_to_excel.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "excel2cad/drawing_pass.h"
#include "excel2cad/excel_to_cad.h"
#include "excel2cad/used_area_clip.h"
#include "word2cad/word_to_cad.h"

namespace gw::cli {

namespace {

// The status text a table conversion shows once it has written its last cell; ACAD→Excel may
// go on to say how many cells it joined texts in. Both table conversions close on the same text.
constexpr std::string_view kTableFinished = excel2cad::kDrawingDoneStatus;

bool saysTableFinished(std::string_view status) {
  return status.substr(0, kTableFinished.size()) == kTableFinished;
}

void convert(Command command, automation::RunState& state, tools::TerminalPort& port) {
  switch (command) {
    case Command::ExcelToCad:
      excel2cad::RunExcelToCad(state, port);
      break;
    case Command::CadToExcel:
      cad2excel::RunCadToExcel(state, port);
      break;
    case Command::WordToCad:
      word2cad::RunWordToCad(state, port);
      break;
    case Command::Manual:
    case Command::Call:
    case Command::Help:
      break;
  }
}

}  // namespace

void applyOptionSettings(tools::TerminalPort& port, const CommandLine& line) {
  std::vector<std::pair<std::string, std::string>> settings;
  if (line.optionsFile) {
    options_file::PlainControlSet controls;
    options_file::loadOptionsInto(controls, *line.optionsFile);
    settings = options_file::optionSettings(controls);
  }
  settings.insert(settings.end(), line.settings.begin(), line.settings.end());
  for (const auto& [control, value] : settings) {
    try {
      port.setOption(control, value);
    } catch (const std::invalid_argument& e) {
      throw UsageError(std::string("--set: ") + e.what());
    }
  }
}

void runConversion(Command command, automation::RunState& state, tools::TerminalPort& port,
                   std::vector<ApplicationCalls>* counted) {
  if (!counted) {
    convert(command, state, port);
    return;
  }
  // Counted from the attach to the restore; what the run reads afterwards for its summary line
  // is no call of the conversion.
  ApplicationCallCounts counting;
  try {
    convert(command, state, port);
  } catch (...) {
    *counted = counting.counts();
    throw;
  }
  *counted = counting.counts();
}

bool conversionRanToItsEnd(Command command, const tools::TerminalPort& port,
                           const automation::RunState& state) {
  if (state.cancelFlag != 0) return false;
  // The layout sets the gauge once it has read the text; from there on the run places its
  // rows to the end (the gauge stays below 100 when text is left over, which is told).
  if (command == Command::WordToCad) return port.gauge(automation::controls::GaugeWord) >= 0;
  // The finished status may go on to say what the run noticed (texts joined in one cell, too
  // few table lines for the grid).
  const auto& statuses = port.statusTexts();
  return !statuses.empty() && saysTableFinished(statuses.back());
}

void noteWhatWasLeftOut(Command command, const tools::TerminalPort& port, std::FILE* err) {
  const std::string_view cut = excel2cad::kUsedAreaStatus;
  const std::string_view uncomputed = excel2cad::kUncomputedFormulasStatus;
  for (const std::string& status : port.statusTexts()) {
    // The compatible programs a run attached to are told on its summary line.
    if (status.rfind(automation::kInPlaceOfOwnStatus, 0) == 0) continue;
    const bool joinedCells = command == Command::CadToExcel && saysTableFinished(status) &&
                             status.size() > kTableFinished.size();
    if (command == Command::WordToCad || joinedCells || status.compare(0, cut.size(), cut) == 0)
      std::fprintf(err, "gridwell-cli: %s\n", status.c_str());
    else if (std::size_t at = status.find(uncomputed); at != std::string::npos)
      std::fprintf(err, "gridwell-cli: %s\n", status.c_str() + at);
  }
}

}  // namespace gw::cli
