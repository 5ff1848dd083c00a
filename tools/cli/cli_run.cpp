#include "tools/cli/cli_run.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "automation/conversion_run.h"
#include "automation/run_state.h"
#include "codecs/manual/embedded_manual.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "platform/automation.h"
#include "platform/files/file_identity.h"
#include "platform/files/replacing_file.h"
#include "platform/message_text.h"
#include "platform/prog_ids.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/cad/dxf/dxf_file.h"
#include "standins/cad/file/drawing_file.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "standins/word/word_file.h"
#include "tools/cli/call_command.h"
#include "tools/cli/call_counts_report.h"
#include "tools/cli/command_line.h"
#include "tools/cli/interrupt.h"
#include "tools/cli/live_run.h"
#include "tools/cli/path_arguments.h"
#include "tools/cli/run_common.h"
#include "tools/terminal_port.h"

namespace gw::cli {

namespace {

// Keeps the stand-ins registered as running applications for the length of one run.
class RunningApplications {
 public:
  ~RunningApplications() {
    for (auto cookie : cookies_) runningObjects().revoke(cookie);
  }
  void add(RunningObjectTable::Cookie cookie) { cookies_.push_back(cookie); }

 private:
  std::vector<RunningObjectTable::Cookie> cookies_;
};

struct EntityCounts {
  std::size_t polylines = 0;
  std::size_t texts = 0;
};

// Entities that are neither polylines nor texts are not counted; execute reports the difference
// between counts taken before and after the conversion.
EntityCounts countEntities(cad::Application& cad) {
  EntityCounts counts;
  for (const auto& e : cad.drawing().entities()) {
    if (e.isPolyline())
      ++counts.polylines;
    else if (e.isText())
      ++counts.texts;
  }
  return counts;
}

// The stored values of a sheet, to find what a run wrote.
std::map<std::pair<std::int32_t, std::int32_t>, sheet::CellValue> storedValues(
    const sheet::Worksheet& ws) {
  std::map<std::pair<std::int32_t, std::int32_t>, sheet::CellValue> values;
  // Covers the whole sheet; cells without an address or without a value are left out, so an
  // emptied cell shows up as a key that is missing from the later snapshot.
  ws.visit(sheet::Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns},
           [&](const sheet::Cell& cell, const sheet::CellRef* at) {
             if (at && cell.hasValue()) values[{at->row, at->column}] = cell.value;
           });
  return values;
}

// The rectangle of cells whose values differ between two snapshots.
std::optional<sheet::Area> changedArea(
    const std::map<std::pair<std::int32_t, std::int32_t>, sheet::CellValue>& before,
    const std::map<std::pair<std::int32_t, std::int32_t>, sheet::CellValue>& after) {
  std::optional<sheet::Area> area;
  // Grows one bounding rectangle. For example, changes at (2,3) and (5,1) give top 2, bottom 5,
  // left 1, right 3. No change at all leaves the result empty.
  auto widen = [&](std::pair<std::int32_t, std::int32_t> at) {
    if (!area) {
      area = sheet::Area{at.first, at.second, at.first, at.second};
      return;
    }
    area->top = std::min(area->top, at.first);
    area->bottom = std::max(area->bottom, at.first);
    area->left = std::min(area->left, at.second);
    area->right = std::max(area->right, at.second);
  };
  // Cells that are new or hold another value.
  for (const auto& [at, value] : after) {
    auto it = before.find(at);
    if (it == before.end() || !(it->second == value)) widen(at);
  }
  // Cells that had a value before and have none now.
  for (const auto& [at, value] : before)
    if (!after.count(at)) widen(at);
  return area;
}

// One conversion from loaded documents to a committed output; execute must run once and in the
// order it gives, since each step relies on the ones before.
class Run {
 public:
  // `counted`, when given, receives the calls the conversion makes into each application.
  Run(const CommandLine& line, const Streams& streams, std::vector<ApplicationCalls>* counted)
      : line_(line),
        streams_(streams),
        counted_(counted),
        port_(showProgress() ? streams.err : nullptr) {}

  int execute() {
    enterPhase(RunPhase::Loading);
    announce(RunPhase::Loading);
    // The identity check runs before openOutput, while the output is still the existing file, if
    // there is one, rather than anything this run created.
    refuseOutputThatIsAnotherInput();
    openOutput();
    applyOptionSettings(port_, line_);
    openDocuments();
    // A Ctrl-C during loading ends the run before any conversion work, with the output never
    // committed.
    if (interruptRequested()) return notConverted(kInterruptedReason);

    // Taken before the conversion so the summary can report only what the run added or changed.
    EntityCounts before = countEntities(*cad_);
    // Only cad2excel reports the cells it wrote; the other conversions leave the sheet alone.
    auto valuesBefore = excel_ && line_.command == Command::CadToExcel
                            ? storedValues(activeSheet())
                            : decltype(storedValues(activeSheet())){};
    enterPhase(RunPhase::Converting);
    announce(RunPhase::Converting);
    port_.onPump = [this] {
      // While the conversion pumps, a Ctrl-C is turned into the run's own cancel through state_,
      // so the conversion stops the way it does on cancel.
      if (interruptRequested()) automation::DRBCanExcelClick(state_);
    };
    runConversion(line_.command, state_, port_, counted_);
    port_.finishProgress();
    // The first message the conversion showed becomes an exception, which runGuarded reports as a
    // failure (kFailed), so nothing is saved.
    if (!port_.messages().empty()) throw std::runtime_error(port_.messages().front());
    if (interruptRequested()) return notConverted(kInterruptedReason);
    if (!ranToItsEnd()) return notConverted(whyNotConverted());
    // Without progress display the parts left out are noted on stderr here; with progress shown,
    // this note is skipped.
    if (!showProgress()) noteWhatWasLeftOut(line_.command, port_, streams_.err);

    enterPhase(RunPhase::Saving);
    announce(RunPhase::Saving);
    if (line_.command == Command::CadToExcel) {
      output_->write(workbookFile_->toBytes());
    } else {
      drawingFile_->write(*output_);
    }
    // The bytes are synced to the temporary before the commit, so the step that replaces the
    // target comes only after everything is written.
    output_->sync();
    {
      // From here the output replaces its target in one step, which Ctrl-C does not split.
      InterruptsHeld held;
      // This check comes last, inside the held section: after it, nothing stops the commit, and
      // the phase is Idle before interrupts are allowed again.
      if (interruptRequested()) return notConverted(kInterruptedReason);
      output_->commit();
      enterPhase(RunPhase::Idle);
    }

    if (line_.command == Command::CadToExcel) {
      auto area = changedArea(valuesBefore, storedValues(activeSheet()));
      // If no cell changed, the summary says "no cells" instead of an address.
      std::string where = area ? sheet::formatAddress({*area}, false, false) : "no cells";
      std::fprintf(streams_.out, "cad2excel: table written to %s of sheet %s in %s\n",
                   where.c_str(), utf16ToUtf8(activeSheet().name()).c_str(), line_.out.c_str());
    } else {
      EntityCounts after = countEntities(*cad_);
      if (line_.command == Command::ExcelToCad) {
        std::fprintf(streams_.out,
                     "excel2cad: %s drawn into %s: %zu polylines and %zu texts added\n",
                     drawnRange_.c_str(), line_.out.c_str(), after.polylines - before.polylines,
                     after.texts - before.texts);
      } else {
        std::fprintf(streams_.out, "word2cad: %zu rows of text added to %s\n",
                     after.texts - before.texts, line_.out.c_str());
      }
    }
    return kConverted;
  }

 private:
  void announce(RunPhase phase) {
    if (streams_.onPhase) streams_.onPhase(phase);
  }

  // Exit status kNotConverted; the output was never committed, so its target is as it was before
  // the run.
  int notConverted(const std::string& why) {
    enterPhase(RunPhase::Idle);
    std::fprintf(streams_.err, "gridwell-cli: ended without converting: %s\n", why.c_str());
    return kNotConverted;
  }

  // --out may name the input of its own kind (which it then updates in one step), never an
  // input of another kind: the same file by identity, through a link or not.
  void refuseOutputThatIsAnotherInput() const {
    const std::optional<files::FileIdentity> out = files::identityOf(line_.out);
    // An output that does not exist yet has no identity and so cannot be any input.
    if (!out) return;
    // A drawing output may update --drawing but must not overwrite --sheet. For cad2excel the
    // roles swap. --text and --options are always of another kind.
    const bool drawingOut = line_.command != Command::CadToExcel;
    const std::pair<const char*, const std::string*> others[] = {
        {"--sheet", drawingOut ? &line_.sheet : nullptr},
        {"--drawing", drawingOut ? nullptr : &line_.drawing},
        {"--text", &line_.text},
        {"--options", line_.optionsFile ? &*line_.optionsFile : nullptr},
    };
    for (const auto& [flag, path] : others) {
      // Flags not given, or given as an empty path, are skipped.
      if (!path || path->empty() || files::identityOf(*path) != out) continue;
      throw UsageError("--out " + quotedValue(line_.out, 200) + " is the file given to " + flag +
                       ": the output would overwrite an input of another kind");
    }
  }

  // Opened before anything is read, so that an output that cannot be written (a directory, a
  // device, a folder that is not there) is refused before any work.
  void openOutput() {
    try {
      output_.emplace(line_.out);
    } catch (const files::SaveError& e) {
      throw UsageError(std::string("--out: ") + e.what());
    }
    // The temporary's path is handed to setTemporaryToRemove, which runCommandLine resets to empty
    // at the start of every run.
    setTemporaryToRemove(output_->temporaryPath());
  }

  bool showProgress() const {
    // --quiet wins over --progress; otherwise progress is shown when asked for or when stderr is a
    // terminal, and port_ only gets stderr in that case.
    if (line_.quiet) return false;
    return line_.progress || streams_.errIsTerminal;
  }

  sheet::Worksheet& activeSheet() { return *excel_->activeWorkbook()->activeSheet(); }

  void openDocuments() {
    cad_ = cad::Application::create();
    if (line_.cadVersion) cad_->setVersion(std::string_view(*line_.cadVersion));
    // An empty --drawing starts a new drawing instead of opening a file.
    drawingFile_.emplace(line_.drawing.empty() ? cad::file::DrawingFile::create(cad_)
                                               : cad::file::DrawingFile::open(cad_, line_.drawing));
    for (const PickPoint& p : line_.picks) cad_->picks().push(p.x, p.y);
    running_.add(cad::registerRunning(cad_, kCadProgId));

    // word2cad creates no spreadsheet application, so excel_ stays null; execute only reads the
    // sheet for cad2excel, and only when excel_ is set.
    if (line_.command == Command::WordToCad) {
      word_ = word::Application::create();
      word::openDocument(word_->document(), line_.text);
      if (line_.selectSpan) selectText();
      running_.add(word_->registerAs(kWordProcessorProgId));
      return;
    }

    excel_ = sheet::Application::create();
    if (line_.sheet.empty()) {
      auto book = excel_->addWorkbook(u"Book1");
      book->addSheet(u"Sheet1");
      workbookFile_.emplace(book);
    } else {
      workbookFile_.emplace(sheet::xlsx::WorkbookFile::open(line_.sheet));
      // What the spreadsheet program would have repaired on opening, as it would have said.
      for (const std::string& note : workbookFile_->notes())
        std::fprintf(streams_.err, "gridwell-cli: %s\n", note.c_str());
      // The workbook is added to the application only after its notes are printed.
      workbookFile_->addTo(*excel_);
    }
    if (line_.range) selectRange();
    // Taken after --range is applied, so the excel2cad summary names the range the conversion
    // actually drew.
    drawnRange_ = sheet::formatAddress(activeSheet().selection().areas, false, false);
    running_.add(excel_->registerAs(kSpreadsheetProgId));
  }

  void selectRange() {
    std::vector<sheet::Area> areas;
    try {
      areas = sheet::parseAddress(*line_.range);
    } catch (const std::exception& e) {
      throw UsageError("--range " + quotedValue(*line_.range) +
                       " is no range of a sheet: " + e.what());
    }
    // A list of areas, such as one with a comma, is refused here even when it parses.
    if (areas.size() != 1) throw UsageError("--range takes one rectangle, such as B3:D5");
    activeSheet().select(areas);
  }

  void selectText() {
    auto size = static_cast<long>(word_->document().text().size());
    auto [start, end] = *line_.selectSpan;
    // Only the end is checked against the text's length in UTF-16 units.
    if (end > size) {
      throw UsageError("--select " + std::to_string(start) + ":" + std::to_string(end) +
                       " reaches past the end of the text (" + std::to_string(size) +
                       " characters)");
    }
    word_->document().select(start, end);
  }

  bool ranToItsEnd() const { return conversionRanToItsEnd(line_.command, port_, state_); }

  std::string whyNotConverted() const {
    // Reasons are tried in order: cancel first, then points that ran out, and otherwise an empty
    // selection.
    if (state_.cancelFlag != 0) return "cancelled";
    // All the given points were used and more prompts came than points were given, so the last
    // prompt went unanswered.
    if (cad_->picks().remaining() == 0 && cad_->prompts().size() > line_.picks.size()) {
      // The corner is asked again while it lies elsewhere: the points ran out on a refused one.
      const auto cornerPrompts = std::count(cad_->prompts().begin(), cad_->prompts().end(),
                                            utf8ToUtf16(automation::kLowerRightPrompt));
      if (cornerPrompts > 1) {
        return "the pick was aborted: the second corner must lie below and to the right of the "
               "first point, and the --pick points ran out on a corner that did not";
      }
      return "the pick was aborted (the --pick points ran out)";
    }
    return "nothing was selected";
  }

  // References to the caller's command line and streams: both must outlive the Run.
  const CommandLine& line_;
  const Streams& streams_;
  std::vector<ApplicationCalls>* counted_;
  tools::TerminalPort port_;
  automation::RunState state_;
  RunningApplications running_;
  std::shared_ptr<cad::Application> cad_;
  std::optional<cad::file::DrawingFile> drawingFile_;
  std::shared_ptr<sheet::Application> excel_;
  std::optional<sheet::xlsx::WorkbookFile> workbookFile_;
  std::shared_ptr<word::Application> word_;
  std::optional<files::ReplacingFile> output_;
  std::string drawnRange_;
};

// The command line run; `counted` receives the calls of a conversion run with --stats.
int runGuarded(const std::vector<std::string>& args, const Streams& streams, bool* keptUntilExit,
               std::optional<std::vector<ApplicationCalls>>& counted) {
  CommandLine line;
  try {
    line = parseCommandLine(args);
    checkDocumentPaths(line);
    // Help and manual read no documents and never reach the call counting below.
    if (line.command == Command::Help) {
      std::fputs(usageText().c_str(), streams.out);
      return kConverted;
    }
    if (line.command == Command::Manual) {
      manual::manualInsertFile().SaveToPath(line.out, false);
      std::fprintf(streams.out, "manual: written to %s\n", line.out.c_str());
      return kConverted;
    }
    if (line.command == Command::Call) return runCall(line, streams);
    // Counting starts only with --stats, and before the run, so a live run and a failed run are
    // counted too.
    if (line.stats) counted.emplace();
    std::vector<ApplicationCalls>* countInto = counted ? &*counted : nullptr;
    if (line.live) return runLive(line, streams, countInto);
    // Held in a unique_ptr so that, after a successful commit, it can be released instead of
    // destroyed.
    auto run = std::make_unique<Run>(line, streams, countInto);
    const int status = run->execute();
    // This happens only when the caller passed keptUntilExit; without it the Run is destroyed as
    // usual on return.
    if (status == kConverted && keptUntilExit) {
      // The output is committed and nothing more is read from the run: releasing the drawing,
      // the workbook and every automation object costs more than the process's exit, which
      // returns their memory at once.
      static_cast<void>(run.release());
      *keptUntilExit = true;
    }
    return status;
  } catch (const UsageError& e) {
    enterPhase(RunPhase::Idle);
    std::fprintf(streams.err, "gridwell-cli: %s\nSee gridwell-cli --help.\n", e.what());
    return kUsage;
  } catch (const std::exception& e) {
    enterPhase(RunPhase::Idle);
    std::fprintf(streams.err, "gridwell-cli: %s\n", e.what());
    return kFailed;
  }
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, const Streams& streams,
                   bool* keptUntilExit) {
  // Resets the process-wide interrupt flag, phase and temporary, so a second run in the same
  // process starts clean.
  if (keptUntilExit) *keptUntilExit = false;
  clearInterrupt();
  enterPhase(RunPhase::Idle);
  setTemporaryToRemove({});
  std::optional<std::vector<ApplicationCalls>> counted;
  const int status = runGuarded(args, streams, keptUntilExit, counted);
  // After the run's own last word, whether it converted or not.
  if (counted) {
    // Runs after runGuarded has printed its own result or error, so the counts come last on
    // stderr.
    reportCallCounts(streams.err, *counted);
    // The counts are also copied to the caller when it asks for them.
    if (streams.callCounts) *streams.callCounts = *counted;
  }
  return status;
}

}  // namespace gw::cli
