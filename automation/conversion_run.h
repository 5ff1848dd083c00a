// The frame every conversion runs in: attach to the running applications, lock the window's
// commands, slide it away, let the user pick in the CAD program, run the conversion's body and
// always end with the run restore.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/run_state.h"
#include "automation/window_port.h"
#include "platform/variant.h"

namespace gw::automation {

enum class Conversion { ExcelToCad, CadToExcel, WordToCad };

// How the second picked corner is treated.
enum class CornerRule {
  RepeatUntilValid,  // ask again until it lies strictly right of and below the origin
  PutInOrder,        // take it as given and order the two corners (upper-left first)
};

// What distinguishes the three conversions inside the frame.
struct FrameValues {
  Conversion conversion;
  std::string_view label;  // shows the product notice
  std::string_view gauge;
  std::string_view startButton;   // disabled during the run
  std::string_view cancelButton;  // enabled during the run
  CornerRule cornerRule;
};

const FrameValues& frameValues(Conversion conversion);

inline constexpr const char* kCadFailureMessage = "ACAD错误，你必须启动它！";
inline constexpr const char* kExcelFailureMessage = "Excel错误，你必须启动它！";
inline constexpr const char* kWordFailureMessage = "Word错误，你必须启动它！";
inline constexpr const char* kUpperLeftPrompt = "请选择左上角：";
inline constexpr const char* kLowerRightPrompt = "请选择右下角：";

// What the status panel says of a run that ended without finishing its table.
inline constexpr const char* kCancelledBeforeDrawingStatus = "已取消，未制表.";
inline constexpr const char* kCancelledStatus = "已取消制表.";
inline constexpr const char* kPickEndedStatus = "未制表: ";  // then the CAD program's reason
inline constexpr const char* kFailedStatus = "出错，未完成制表.";
// What the status panel says when a run attached to a compatible program in place of an
// application; then the ProgIDs it attached by, ", " between them.
inline constexpr const char* kInPlaceOfOwnStatus = "兼容程序: ";
// The text a pick that Cancel ended raises inside the frame.
inline constexpr const char* kPickCancelledReason = "cancelled";

// Attach loops. Each returns false after its last failed try and leaves what it obtained so far.
// After the application's own ProgIDs come those of its compatible programs
// (platform/prog_ids.h), once each; a ProgID named in the state's namedProgIds is tried alone.
// The ProgID that succeeded is kept in the state (cadProgId, officeProgId; empty on failure).
// CAD: "AutoCAD.Application", then the suffixes .12 to .30; a try fails when the object is not
// running or any of ActiveDocument, ModelSpace, Utility, Version raises.
bool attachCad(RunState& state);
// Spreadsheet: "Excel.Application", then .8 to .26; then its Application member.
bool attachExcel(RunState& state);
// Word processor: one try of "Word.Application" and its Application member.
bool attachWord(RunState& state);

// The ProgIDs the last attach of `conversion` succeeded by that are not the applications' own
// nor versions of them (a compatible program's, or another one named): the CAD program's first.
std::vector<std::string> progIdsInPlaceOfOwn(const RunState& state, Conversion conversion);

// The two points of the rectangle pick: safe arrays of three doubles, lower bound 0.
struct PickedRectangle {
  Variant origin;  // first point: the table's upper-left corner
  Variant corner;  // second point: the lower-right corner
};

// Asks for the upper-left point and then the lower-right corner in the CAD program. Raises
// whatever the CAD program raises when the user aborts a pick.
// The port is told of each pick before it is asked for.
PickedRectangle pickRectangle(RunState& state, CornerRule rule, WindowPort& port);

// What one conversion adds to the frame. Every step may be left empty.
struct ConversionSteps {
  // After the label shows the notice, before anything is locked (the option snapshot, the
  // selection set). A raise here ends the handler: the application references become 0 and the
  // error goes on to the error report.
  std::function<void()> beforeLock;
  // When set, a raise in beforeLock also ends through the restore (a conversion that has asked
  // the CAD document for something there, which the restore must release).
  bool restoreAfterBeforeLock = false;
  // Right after the pick, still inside it: a raise here ends the run silently like an aborted
  // pick (the window selection of ACAD→Excel).
  std::function<void(PickedRectangle&)> afterPick;
  // The conversion's own work, with the window in front again. Returning ends the run normally
  // (also after a cancel); a raise ends it through the restore and reaches the error report.
  std::function<void(const PickedRectangle&)> body;
  // Restore step: free the conversion's temporary objects.
  std::function<void()> freeTemporaries;
  // Restore step after the unlock: release what the conversion made in the CAD document.
  std::function<void()> releaseCadObjects;
};

// Runs one conversion inside the frame. Raises (after the restore) what the body or the restore
// raised, for the caller's error report; attach failures are answered with their message box.
void runConversion(Conversion conversion, RunState& state, WindowPort& port,
                   const ConversionSteps& steps);

// Lock and unlock of the window's commands for a run of `values`.
void lockCommands(WindowPort& port, const FrameValues& values);
void unlockCommands(WindowPort& port, const FrameValues& values);

}  // namespace gw::automation
