#include "automation/conversion_run.h"

#include <exception>
#include <functional>
#include <span>
#include <utility>

#include "automation/control_names.h"
#include "automation/product_notice.h"
#include "platform/automation.h"
#include "platform/call_wait.h"
#include "platform/prog_ids.h"
#include "platform/run_call_limit.h"

namespace gw::automation {

namespace {

constexpr int kAttachTries = 20;

// The commands every run locks, in the order they are touched; then the start button.
constexpr std::string_view kLockedCommands[] = {"TBExcel", "TBCAD",  "TBWord", "TBGetManual",
                                                "TBAbout", "TBQuit", "MFile"};

// The progID of try `failures` (0-based): the base alone first, then base + "." + number.
std::string progIdOfTry(std::string_view base, int failures, int firstSuffixOffset) {
  std::string progId(base);
  if (failures > 0) {
    progId += '.';
    progId += std::to_string(failures + firstSuffixOffset);
  }
  return progId;
}

// The ProgIDs of an attach's tries, in order: the one named alone; else the application's own
// ProgID, then with the version suffixes of its further tries, then the compatible programs'.
std::vector<std::string> progIdsToTry(std::string_view named, std::string_view own, int ownTries,
                                      int firstSuffixOffset,
                                      std::span<const std::string_view> compatibles) {
  if (!named.empty()) return {std::string(named)};
  std::vector<std::string> progIds;
  for (int failures = 0; failures < ownTries; ++failures)
    progIds.push_back(progIdOfTry(own, failures, firstSuffixOffset));
  progIds.insert(progIds.end(), compatibles.begin(), compatibles.end());
  return progIds;
}

// Tries `progIds` in order until `attach` takes the object running under one without raising.
// Returns that ProgID; empty when every try failed (not running under the name, or not
// answering).
std::string firstAttached(const std::vector<std::string>& progIds,
                          const std::function<void(const Variant&)>& attach) {
  for (const std::string& progId : progIds) {
    try {
      attach(getActiveObject(progId));
      return progId;
    } catch (const AutomationError&) {
    }
  }
  return {};
}

// The pick ended without a usable rectangle: the run ends without a message box through its
// restore. `reason` is what the CAD program said.
struct PickAborted {
  std::string reason;
};

// While a pick waits in another program, a press of Cancel ends the pick as the user's Escape
// would: the waiting call is given up (which tells the CAD program), after the thread's own
// hook has let the window serve the click.
class CancelEndsPick {
 public:
  explicit CancelEndsPick(const RunState& state) : previous_(setWhileWaiting(nullptr)) {
    setWhileWaiting([this, &state] {
      if (previous_) previous_();
      if (state.cancelFlag != 0) throw AutomationError(kPickCancelledReason);
    });
  }
  ~CancelEndsPick() { setWhileWaiting(std::move(previous_)); }
  CancelEndsPick(const CancelEndsPick&) = delete;
  CancelEndsPick& operator=(const CancelEndsPick&) = delete;

 private:
  WhileWaiting previous_;
};

// Runs the restore steps in their order. A failing step (a redraw after the CAD program was
// closed, a selection set that cannot be deleted) does not keep the window locked: the rest
// still runs, then the first failure is raised.
void restore(RunState& state, WindowPort& port, const FrameValues& values,
             const ConversionSteps& steps) {
  std::exception_ptr failure;
  auto guarded = [&](const auto& step) {
    try {
      step();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  guarded([&] { state.cadApplication.call("Update"); });
  if (values.conversion == Conversion::WordToCad)
    state.wordApplication = Variant();
  else
    state.excelApplication = Variant();
  state.cadApplication = Variant();
  if (steps.freeTemporaries) guarded(steps.freeTemporaries);
  unlockCommands(port, values);
  if (steps.releaseCadObjects) guarded(steps.releaseCadObjects);
  port.forceForeground();
  state.cadApplication = Variant(std::int32_t{0});
  state.excelApplication = Variant(std::int32_t{0});
  if (failure) std::rethrow_exception(failure);
}

// Inside a catch block: restore, then raise the run's own failure, the one the user needs to
// see (a failing restore after it is not reported on top).
[[noreturn]] void restoreAndRethrow(RunState& state, WindowPort& port, const FrameValues& values,
                                    const ConversionSteps& steps) {
  std::exception_ptr failure = std::current_exception();
  try {
    restore(state, port, values, steps);
  } catch (...) {
  }
  std::rethrow_exception(failure);
}

}  // namespace

const FrameValues& frameValues(Conversion conversion) {
  static const FrameValues excel{Conversion::ExcelToCad, controls::LabelExcel,
                                 controls::GaugeExcel,   "DRBExcel",
                                 "DRBCanExcel",          CornerRule::RepeatUntilValid};
  static const FrameValues cad{
      Conversion::CadToExcel, controls::LabelACAD, controls::GaugeCAD, "DRBCAD", "DRBCanCAD",
      CornerRule::PutInOrder};
  static const FrameValues word{Conversion::WordToCad, controls::LabelWord,
                                controls::GaugeWord,   "DRBWord",
                                "DRBCanWord",          CornerRule::RepeatUntilValid};
  switch (conversion) {
    case Conversion::ExcelToCad:
      return excel;
    case Conversion::CadToExcel:
      return cad;
    case Conversion::WordToCad:
      return word;
  }
  return excel;
}

bool attachCad(RunState& state) {
  state.cadProgId = firstAttached(
      progIdsToTry(state.namedProgIds.cad, kCadProgId, kAttachTries, 11, kCompatibleCadProgIds),
      [&state](const Variant& found) {
        state.cadApplication = found;
        state.cadDocument = state.cadApplication.get("ActiveDocument");
        state.modelSpace = state.cadDocument.get("ModelSpace");
        state.utility = state.cadDocument.get("Utility");
        state.cadVersion = state.cadApplication.get("Version").toUtf8();
      });
  return !state.cadProgId.empty();
}

bool attachExcel(RunState& state) {
  state.officeProgId =
      firstAttached(progIdsToTry(state.namedProgIds.spreadsheet, kSpreadsheetProgId, kAttachTries,
                                 7, kCompatibleSpreadsheetProgIds),
                    [&state](const Variant& found) {
                      state.excelApplication = found;
                      state.excelApplication = state.excelApplication.get("Application");
                    });
  return !state.officeProgId.empty();
}

bool attachWord(RunState& state) {
  state.officeProgId =
      firstAttached(progIdsToTry(state.namedProgIds.wordProcessor, kWordProcessorProgId, 1, 0,
                                 kCompatibleWordProcessorProgIds),
                    [&state](const Variant& found) {
                      state.wordApplication = found;
                      state.wordApplication = state.wordApplication.get("Application");
                    });
  return !state.officeProgId.empty();
}

std::vector<std::string> progIdsInPlaceOfOwn(const RunState& state, Conversion conversion) {
  const std::string_view officeOwn =
      conversion == Conversion::WordToCad ? kWordProcessorProgId : kSpreadsheetProgId;
  std::vector<std::string> ids;
  if (!state.cadProgId.empty() && !isOwnProgIdOf(state.cadProgId, kCadProgId))
    ids.push_back(state.cadProgId);
  if (!state.officeProgId.empty() && !isOwnProgIdOf(state.officeProgId, officeOwn))
    ids.push_back(state.officeProgId);
  return ids;
}

PickedRectangle pickRectangle(RunState& state, CornerRule rule, WindowPort& port) {
  PickedRectangle rect;
  port.pickWaits(kUpperLeftPrompt);
  rect.origin = state.utility.callWaitingForPerson("GetPoint", {Omitted, kUpperLeftPrompt});
  for (;;) {
    state.cadApplication.call("Update");
    port.pickWaits(kLowerRightPrompt);
    rect.corner = state.utility.callWaitingForPerson("GetCorner", {rect.origin, kLowerRightPrompt});
    if (rule == CornerRule::PutInOrder) break;
    double dx = rect.corner.array().at(0).toDouble() - rect.origin.array().at(0).toDouble();
    double dy = rect.corner.array().at(1).toDouble() - rect.origin.array().at(1).toDouble();
    if (dx > 0 && dy < 0) break;
  }
  if (rule == CornerRule::PutInOrder) {
    SafeArray& first = rect.origin.array();
    SafeArray& second = rect.corner.array();
    if (first.at(0).toDouble() > second.at(0).toDouble()) {
      Variant x = first.at(0);
      first.set(0, second.at(0));
      second.set(0, x);
    }
    if (first.at(1).toDouble() < second.at(1).toDouble()) {
      Variant y = first.at(1);
      first.set(1, second.at(1));
      second.set(1, y);
    }
  }
  return rect;
}

void lockCommands(WindowPort& port, const FrameValues& values) {
  for (std::string_view command : kLockedCommands) port.setEnabled(command, false);
  port.setEnabled(values.startButton, false);
  port.setEnabled(values.cancelButton, true);
}

void unlockCommands(WindowPort& port, const FrameValues& values) {
  for (std::string_view command : kLockedCommands) port.setEnabled(command, true);
  port.setEnabled(values.startButton, true);
  port.setEnabled(values.cancelButton, false);
}

void runConversion(Conversion conversion, RunState& state, WindowPort& port,
                   const ConversionSteps& steps) {
  // A program that stops answering fails the run once, within one time limit, whichever window
  // or command started it.
  RunCallLimit runLimit;
  const FrameValues& values = frameValues(conversion);

  if (!attachCad(state)) {
    port.showMessage(kCadFailureMessage);
    return;
  }
  bool officeAttached =
      conversion == Conversion::WordToCad ? attachWord(state) : attachExcel(state);
  if (!officeAttached) {
    port.showMessage(conversion == Conversion::WordToCad ? kWordFailureMessage
                                                         : kExcelFailureMessage);
    return;
  }
  // A compatible program in place of an application is told, so that the user knows where
  // the table goes and whence it comes.
  if (const std::vector<std::string> inPlace = progIdsInPlaceOfOwn(state, conversion);
      !inPlace.empty()) {
    std::string status = kInPlaceOfOwnStatus + inPlace.front();
    if (inPlace.size() > 1) status += ", " + inPlace.back();
    port.setStatusText(status);
  }

  try {
    port.setCaption(values.label, kProductNotice);
    port.pumpMessages();
    if (steps.beforeLock) steps.beforeLock();
  } catch (...) {
    if (steps.restoreAfterBeforeLock) restoreAndRethrow(state, port, values, steps);
    state.cadApplication = Variant(std::int32_t{0});
    state.excelApplication = Variant(std::int32_t{0});
    throw;
  }

  // From here on every way out passes through the restore. A run that ends without finishing
  // its table says so in the status panel, so that the last run's "完成制表." is not read as
  // this run's.
  try {
    port.slideAway();
    state.cancelFlag = 0;
    state.pickFailure.clear();
    lockCommands(port, values);
    PickedRectangle rect;
    try {
      {
        CancelEndsPick cancelEndsPick(state);
        rect = pickRectangle(state, values.cornerRule, port);
      }
      if (steps.afterPick) steps.afterPick(rect);
    } catch (const AutomationError& e) {
      throw PickAborted{e.what()};
    }
    port.forceForeground();
    if (conversion == Conversion::CadToExcel) port.pumpMessages();
    if (steps.body) steps.body(rect);
  } catch (const PickAborted& aborted) {
    if (state.cancelFlag != 0) {
      port.setStatusText(kCancelledBeforeDrawingStatus);
    } else {
      state.pickFailure = aborted.reason;
      port.setStatusText(kPickEndedStatus + aborted.reason);
    }
    restore(state, port, values, steps);
    return;
  } catch (...) {
    port.setStatusText(kFailedStatus);
    restoreAndRethrow(state, port, values, steps);
  }
  if (state.cancelFlag != 0) port.setStatusText(kCancelledStatus);
  restore(state, port, values, steps);
}

}  // namespace gw::automation
