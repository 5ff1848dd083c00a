#include "tools/cli/live_run.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/conversion_run.h"
#include "automation/run_state.h"
#include "platform/automation.h"
#include "platform/call_wait.h"
#include "platform/run_call_limit.h"
#include "standins/cad/utility.h"
#include "tools/cli/interrupt.h"
#include "tools/cli/reach_programs.h"
#include "tools/cli/run_common.h"
#include "tools/terminal_port.h"

namespace gw::cli {

namespace {

const char* commandName(Command command) {
  switch (command) {
    case Command::ExcelToCad:
      return "excel2cad";
    case Command::CadToExcel:
      return "cad2excel";
    default:
      return "word2cad";
  }
}

// The name of the drawing the summary line tells of, read through automation like everything
// else from the program the run attached to; nothing when the CAD program cannot tell.
std::optional<std::string> drawingName(const automation::RunState& state) {
  try {
    return getActiveObject(state.cadProgId).get("ActiveDocument").get("Name").toUtf8();
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

std::string sheetWritten(const automation::RunState& state) {
  try {
    Variant excel = getActiveObject(state.officeProgId);
    return "sheet " + excel.get("ActiveSheet").get("Name").toUtf8() + " of " +
           excel.get("ActiveWorkbook").get("Name").toUtf8();
  } catch (const AutomationError&) {
    return "the active sheet";
  }
}

// The end of the summary line of a run that attached to compatible programs in place of the
// applications: by which ProgIDs. Empty otherwise. (The office application's own ProgID is the
// word processor's for word2cad, the spreadsheet's for the other two.)
std::string reachedInPlaceOfOwn(const CommandLine& line, const automation::RunState& state) {
  const automation::Conversion conversion = line.command == Command::WordToCad
                                                ? automation::Conversion::WordToCad
                                                : automation::Conversion::ExcelToCad;
  const std::vector<std::string> inPlace = automation::progIdsInPlaceOfOwn(state, conversion);
  if (inPlace.empty()) return {};
  std::string told = ", reached as " + inPlace.front();
  if (inPlace.size() > 1) told += " and " + inPlace.back();
  return told;
}

std::string whyNotConverted(const automation::RunState& state) {
  if (state.cancelFlag != 0) return "cancelled";
  // The pick did not start or ended for another reason than the user's abort: say which.
  if (!state.pickFailure.empty() && state.pickFailure != cad::kPickAbortedMessage)
    return "the CAD program did not take the pick: " + state.pickFailure;
  return "the pick was aborted in the CAD program, or nothing was selected";
}

}  // namespace

int runLive(const CommandLine& line, const Streams& streams,
            std::vector<ApplicationCalls>* counted) {
  // A program that stops answering fails the run once, within one time limit.
  RunCallLimit runLimit;
  reachRunningPrograms();
  const bool showProgress = !line.quiet && (line.progress || streams.errIsTerminal);
  tools::TerminalPort port(showProgress ? streams.err : nullptr);
  applyOptionSettings(port, line);

  automation::RunState state;
  state.namedProgIds = {line.cadProgId, line.sheetProgId, line.wordProgId};
  // Ctrl-C cancels the run at its next poll, as the window's Cancel does; a call that waits
  // (a pick in the CAD program) is abandoned at once.
  port.onPump = [&state] {
    if (interruptRequested()) automation::DRBCanExcelClick(state);
  };
  // A pick that waits for the person at the CAD program is told once it waits (a point given
  // in advance answers at once and is not told).
  std::string untoldPrompt;
  port.onPickWaits = [&untoldPrompt, showProgress](std::string_view prompt) {
    if (showProgress) untoldPrompt = prompt;
  };
  ScopedWhileWaiting whileWaiting([&] {
    if (interruptRequested()) throw AutomationError(kInterruptedReason);
    if (untoldPrompt.empty()) return;
    port.finishProgress();
    std::fprintf(streams.err, "gridwell-cli: the CAD program waits for a pick: %s\n",
                 untoldPrompt.c_str());
    std::fflush(streams.err);
    untoldPrompt.clear();
  });

  const bool drawsIntoCad = line.command != Command::CadToExcel;
  enterPhase(RunPhase::Converting);
  if (streams.onPhase) streams.onPhase(RunPhase::Converting);
  runConversion(line.command, state, port, counted);
  enterPhase(RunPhase::Idle);
  port.finishProgress();
  // A message box of the run (a program that is not running) is its error.
  if (!port.messages().empty()) throw std::runtime_error(port.messages().front());

  std::string why;
  if (interruptRequested())
    why = kInterruptedReason;
  else if (!conversionRanToItsEnd(line.command, port, state))
    why = whyNotConverted(state);
  if (!why.empty()) {
    std::fprintf(streams.err, "gridwell-cli: ended without converting: %s\n", why.c_str());
    return kNotConverted;
  }
  if (!showProgress) noteWhatWasLeftOut(line.command, port, streams.err);

  const std::string reachedAs = reachedInPlaceOfOwn(line, state);
  if (!drawsIntoCad) {
    std::fprintf(streams.out, "cad2excel: table written to %s in the running spreadsheet%s\n",
                 sheetWritten(state).c_str(), reachedAs.c_str());
  } else if (const std::optional<std::string> drawing = drawingName(state)) {
    // What this run added: another caller drawing into the same drawing meanwhile changes the
    // drawing's size, not this count.
    std::fprintf(streams.out, "%s: %d entities added to %s in the running CAD program%s\n",
                 commandName(line.command), state.entitiesAdded, drawing->c_str(),
                 reachedAs.c_str());
  } else {
    std::fprintf(streams.out, "%s: converted in the running CAD program%s\n",
                 commandName(line.command), reachedAs.c_str());
  }
  return kConverted;
}

}  // namespace gw::cli
