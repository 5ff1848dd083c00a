// gridwell-cli --stats: after the run a line per application the conversion called, counting
// what the applications served, and the output written as without it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "automation/run_state.h"
#include "platform/prog_ids.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"
#include "standins/word/word_application.h"
#include "standins/word/word_file.h"
#include "tests/tools/cli_fixture.h"
#include "tools/cli/call_counts_report.h"
#include "tools/cli/run_common.h"
#include "tools/terminal_port.h"

namespace gw::cli {
namespace {

using namespace std::chrono_literals;
using test::CliTest;

struct Case {
  Command command;
  std::string input;   // the document read: a workbook, a drawing or a text
  std::string output;  // the name of the output written
  std::vector<PickPoint> picks;
  std::vector<std::string> progIds;  // the applications called, as the lines list them
};

std::vector<std::string> commandLineOf(const Case& c, const std::string& input,
                                       const std::string& out) {
  const char* verb = c.command == Command::ExcelToCad   ? "excel2cad"
                     : c.command == Command::CadToExcel ? "cad2excel"
                                                        : "word2cad";
  const char* inputFlag = c.command == Command::ExcelToCad   ? "--sheet"
                          : c.command == Command::CadToExcel ? "--drawing"
                                                             : "--text";
  std::vector<std::string> args = {verb, inputFlag, input, "--out", out};
  for (const PickPoint& p : c.picks) {
    args.push_back("--pick");
    args.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
  }
  return args;
}

// The same conversion run here on stand-ins whose servers count the calls they serve: what
// each application served, in the order of the --stats lines, and what the counting saw.
struct Served {
  std::vector<std::uint64_t> calls;
  std::vector<ApplicationCalls> counted;
};

Served servedBy(const Case& c, const std::string& input) {
  auto cadHooks = std::make_shared<CallHooks>();
  auto otherHooks = std::make_shared<CallHooks>();
  auto cad = cad::Application::create(cadHooks);
  std::optional<cad::file::DrawingFile> drawing;
  drawing.emplace(c.command == Command::CadToExcel ? cad::file::DrawingFile::open(cad, input)
                                                   : cad::file::DrawingFile::create(cad));
  for (const PickPoint& p : c.picks) cad->picks().push(p.x, p.y);
  std::vector<RunningObjectTable::Cookie> cookies = {cad::registerRunning(cad, kCadProgId)};

  std::shared_ptr<word::Application> word;
  std::shared_ptr<sheet::Application> excel;
  std::optional<sheet::xlsx::WorkbookFile> workbook;
  if (c.command == Command::WordToCad) {
    word = word::Application::create(otherHooks);
    word::openDocument(word->document(), input);
    cookies.push_back(word->registerAs(kWordProcessorProgId));
  } else {
    excel = sheet::Application::create(otherHooks);
    if (c.command == Command::ExcelToCad) {
      workbook.emplace(sheet::xlsx::WorkbookFile::open(input));
      workbook->addTo(*excel);
    } else {
      excel->addWorkbook(u"Book1")->addSheet(u"Sheet1");
    }
    cookies.push_back(excel->registerAs(kSpreadsheetProgId));
  }

  Served served;
  tools::TerminalPort port(nullptr);
  automation::RunState state;
  runConversion(c.command, state, port, &served.counted);
  for (auto cookie : cookies) runningObjects().revoke(cookie);
  // The spreadsheet before the CAD program, the word processor after it.
  if (word)
    served.calls = {cadHooks->callCount(), otherHooks->callCount()};
  else
    served.calls = {otherHooks->callCount(), cadHooks->callCount()};
  return served;
}

class StatsTest : public CliTest {
 protected:
  // The calls of each --stats line, checked against the counts handed back beside them.
  std::vector<std::uint64_t> statsLines(const std::string& text,
                                        const std::vector<ApplicationCalls>& counts) {
    static const std::regex line(R"(([A-Za-z.]+): (\d+) calls, ([0-9.]+) s waiting\n)");
    std::vector<std::uint64_t> calls;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it, ++at) {
      EXPECT_LT(at, counts.size()) << text;
      if (at >= counts.size()) break;
      EXPECT_EQ((*it)[1], counts[at].progId);
      EXPECT_EQ(std::stoull((*it)[2]), counts[at].calls);
      EXPECT_EQ((*it)[3], secondsText(counts[at].timeInCalls));
      calls.push_back(counts[at].calls);
    }
    EXPECT_EQ(at, counts.size()) << text;
    return calls;
  }
};

// Each verb on documents: the lines name the applications the conversion called in their fixed
// order, count what those applications served, come after what the run says without them, and
// the output is the same, byte for byte.
TEST_F(StatsTest, EachVerbCountsWhatTheApplicationsServedAndWritesTheSameOutput) {
  const Case cases[] = {
      {Command::ExcelToCad,
       "materials.xlsx",
       "table.dxf",
       {{0, 100}, {200, 0}},
       {kSpreadsheetProgId, kCadProgId}},
      {Command::CadToExcel,
       "survey.dxf",
       "survey.xlsx",
       {{0, 110}, {130, 60}},
       {kSpreadsheetProgId, kCadProgId}},
      {Command::WordToCad,
       "site-notes.txt",
       "notes.dxf",
       {{0, 50}, {120, 0}},
       {kCadProgId, kWordProcessorProgId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string input = documents + "/" + c.input, out = (dir / c.output).string();
    std::vector<std::string> args = commandLineOf(c, input, out);
    ASSERT_EQ(run(args), kConverted) << errors;
    const std::string plainOutput = contents(out), plainErrors = errors;

    std::vector<ApplicationCalls> counts;
    callCounts = &counts;
    args.push_back("--stats");
    ASSERT_EQ(run(args), kConverted) << errors;
    callCounts = nullptr;
    EXPECT_EQ(contents(out), plainOutput);
    ASSERT_EQ(errors.substr(0, plainErrors.size()), plainErrors);
    const std::vector<std::uint64_t> printed =
        statsLines(errors.substr(plainErrors.size()), counts);

    ASSERT_EQ(counts.size(), c.progIds.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
      EXPECT_EQ(counts[i].progId, c.progIds[i]);
      EXPECT_GT(counts[i].timeInCalls, 0ns);
    }
    const Served served = servedBy(c, input);
    EXPECT_EQ(printed, served.calls);
    ASSERT_EQ(served.counted.size(), counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
      EXPECT_EQ(served.counted[i].calls, served.calls[i]);
  }
}

// A run that ends without converting (the picks ran out) still tells what it called, after why
// it ended.
TEST_F(StatsTest, ARunThatDoesNotConvertStillTellsItsCalls) {
  const Case c{Command::WordToCad, "site-notes.txt", "notes.dxf", {{0, 50}}, {}};
  std::vector<std::string> args =
      commandLineOf(c, documents + "/" + c.input, (dir / c.output).string());
  args.push_back("--stats");
  std::vector<ApplicationCalls> counts;
  callCounts = &counts;
  ASSERT_EQ(run(args), kNotConverted) << errors;
  const std::string why = "gridwell-cli: ended without converting: the pick was aborted";
  ASSERT_THAT(errors, ::testing::StartsWith(why));
  const std::size_t linesAt = errors.find('\n') + 1;
  EXPECT_EQ(statsLines(errors.substr(linesAt), counts).size(), 2u);
  EXPECT_EQ(counts.at(0).progId, kCadProgId);
  EXPECT_EQ(counts.at(1).progId, kWordProcessorProgId);
}

TEST(SecondsTextTest, ThreeSignificantDigitsAtEveryScale) {
  const std::pair<std::chrono::nanoseconds, const char*> cases[] = {
      {0ns, "0"},           {812ms, "0.812"},       {800ms, "0.800"}, {12345ms, "12.3"},
      {412us, "0.000412"},  {999600us, "1.00"},     {99960ms, "100"}, {150s, "150"},
      {3ns, "0.000000003"}, {1500ns, "0.00000150"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(secondsText(time), text) << time.count();
}

}  // namespace
}  // namespace gw::cli
