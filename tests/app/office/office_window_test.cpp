// The desktop window's three conversions against LibreOffice Calc and Writer and gridwell-cad on
// a private session bus: each tab's button starts a run, and its result, saved through
// automation, is compared with the same conversion run on files (as cli_office_end_to_end
// compares them: LibreOffice keeps sizes in 1/100 mm and has column widths of its own). One
// LibreOffice serves the whole program: started before the first test, ended after the last.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "adapters/office/adapted_office.h"
#include "app/conversion_bindings.h"
#include "app/gridwell_application.h"
#include "automation/control_names.h"
#include "platform/automation.h"
#include "platform/bus/bus_names.h"
#include "platform/bus/program_client.h"
#include "platform/call_wait.h"
#include "platform/uno/office_bridge.h"
#include "tests/app/form_fixture.h"
#include "tests/app/office/office_desktop.h"
#include "widgets/qt_bus_loop.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

namespace controls = automation::controls;
namespace fs = std::filesystem;
using gw::testing::ChildProgram;
using gw::testing::FormFixture;
using gw::testing::OfficeDesktop;

// Where each run's documents and the programs' messages (LibreOffice's too) stay for a look after
// a failure; emptied when the program starts.
const fs::path kWork = GW_OFFICE_WORK;

std::string fixture(const char* name) {
  return std::string(GW_TEST_DOCUMENTS) + "/" + name;
}

// The LibreOffice of the whole program (none when no test runs).
class SharedOffice : public ::testing::Environment {
 public:
  static OfficeDesktop& desktop() { return *desktop_; }

  void SetUp() override {
    fs::remove_all(kWork);
    try {
      desktop_ = std::make_unique<OfficeDesktop>(
          gw::testing::OfficePrograms{GW_OFFICE_PROGRAM, GW_TEST_DOCUMENTS}, kWork);
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    // getActiveObject finds Calc and Writer after the session bus, as the desktop program does.
    adapters::office::useAdaptedOfficeBridge();
  }
  void TearDown() override { desktop_.reset(); }

 private:
  static inline std::unique_ptr<OfficeDesktop> desktop_;
};

// The result of a run, saved through automation by the application that holds it.
enum class Result { Drawing, Workbook };

// A python script that compares the live result with the file run's, given as
// `script LIVE FILE further…`.
struct Comparison {
  const char* script;
  std::vector<std::string> further;
};

struct WindowConversion {
  const char* name;
  const char* button;
  // The fixture LibreOffice opens (a copy), then gridwell-office's flags.
  std::vector<std::string> document;
  // gridwell-cad's document, if any.
  std::vector<std::string> drawing;
  std::vector<std::string> picks;
  // The tab's option controls: set in the window, and with --set for the file run.
  std::vector<std::pair<const char*, const char*>> options;
  // gridwell-cli's verb and the documents of the file run.
  std::vector<std::string> fileRun;
  Result result;
  Comparison comparison;
};

// gtest names a failed case by this.
void PrintTo(const WindowConversion& conversion, std::ostream* out) {
  *out << conversion.name;
}

// The fixtures, selections, picks and options of cli_office_end_to_end.
const WindowConversion kConversions[] = {
    {"ExcelToCad",
     "DRBExcel",
     {"office-formats.xlsx", "--select", "B2:E7"},
     {},
     {"0,100", "200,0"},
     {{controls::CBXBorderThick, "1"},
      {controls::EditThin, "0"},
      {controls::EditMedium, "0.35"},
      {controls::EditThick, "0.7"},
      {controls::CBXBorderColor, "1"}},
     {"excel2cad", "--sheet", fixture("office-formats.xlsx"), "--range", "B2:E7"},
     Result::Drawing,
     {GW_SAME_TABLE, {"0.02"}}},
    {"CadToExcel",
     "DRBCAD",
     {"materials.xlsx"},
     {fixture("survey.dxf")},
     {"0,110", "130,60"},
     {{controls::EditCs, "6"},
      {controls::EditRs, "1"},
      {controls::CBAutoCols, "1"},
      {controls::CBAutoRows, "1"}},
     {"cad2excel", "--drawing", fixture("survey.dxf")},
     Result::Workbook,
     {GW_SAME_CELLS, {"6"}}},
    {"WordToCad",
     "DRBWord",
     {"site-notes.docx", "--select", "5:60"},
     {},
     {"0,50", "120,0"},
     {{controls::CBXFillFactorWord, "1.2"}},
     {"word2cad", "--text", fixture("site-notes.docx"), "--select", "5:60"},
     Result::Drawing,
     {GW_SAME_DOCUMENT, {}}},
};

void processEventsAWhile() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class OfficeWindow : public ::testing::TestWithParam<WindowConversion> {
 protected:
  OfficeWindow()
      : f([](FormServices& services, FormFixture&) {
          services.conversions = programConversions();
        }),
        work(kWork / GetParam().name) {
    fs::create_directories(work);
    f.form->show();
  }
  ~OfficeWindow() override {
    bus::forgetProgramConnections();
    setWhileWaiting(nullptr);
  }

  OfficeDesktop& office() { return SharedOffice::desktop(); }

  // gridwell-cad with the case's document and picks, once it serves on the bus.
  std::unique_ptr<ChildProgram> startCad(const WindowConversion& c) {
    std::vector<std::string> argv = {GW_CAD_PROGRAM, "-platform", "offscreen", "--no-mouse"};
    argv.insert(argv.end(), c.drawing.begin(), c.drawing.end());
    for (const std::string& pick : c.picks) argv.insert(argv.end(), {"--pick", pick});
    auto cad = std::make_unique<ChildProgram>(std::move(argv), work);
    const std::string name = *bus::busNameOf("AutoCAD.Application");
    EXPECT_TRUE(gw::testing::waitUntil(
        [&] { return gw::testing::nameHasOwner(name) || !cad->running(); }, processEventsAWhile));
    EXPECT_TRUE(cad->running()) << cad->errorOutput();
    return cad;
  }

  // A check box takes "1" or "0"; an edit field or editable combo box takes the text.
  void setOption(const char* control, const char* value) {
    QWidget* widget = f.find<QWidget>(control);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(std::string(value) == "1");
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setText(QString::fromUtf8(value));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      combo->setEditText(QString::fromUtf8(value));
    } else {
      ADD_FAILURE() << control << " is no check box, edit field or combo box";
    }
  }

  // LibreOffice keeps a workbook it saved open under the new name, and refuses to save another
  // one over it: each run (--gtest_repeat) saves under a name of its own.
  std::string saveLive(Result result) {
    static int runs = 0;
    const std::string stem = "live-" + std::to_string(++runs);
    if (result == Result::Drawing) {
      const std::string path = (work / (stem + ".dxf")).string();
      getActiveObject("AutoCAD.Application").get("ActiveDocument").call("SaveAs", {path});
      return path;
    }
    const std::string path = (work / (stem + ".xlsx")).string();
    getActiveObject("Excel.Application").get("ActiveWorkbook").call("SaveAs", {path});
    return path;
  }

  std::string runOnFiles(const WindowConversion& c) {
    const std::string out =
        (work / (c.result == Result::Drawing ? "file.dxf" : "file.xlsx")).string();
    std::vector<std::string> argv = {GW_CLI};
    argv.insert(argv.end(), c.fileRun.begin(), c.fileRun.end());
    argv.insert(argv.end(), {"--out", out, "--quiet"});
    for (const std::string& pick : c.picks) argv.insert(argv.end(), {"--pick", pick});
    for (const auto& [control, value] : c.options)
      argv.insert(argv.end(), {"--set", std::string(control) + "=" + value});
    EXPECT_EQ(runToEnd(std::move(argv)), 0);
    return out;
  }

  // Runs a program to its end; its exit status, its output shown when it is not 0.
  int runToEnd(std::vector<std::string> argv) {
    ChildProgram program(std::move(argv), work);
    const std::optional<int> status = program.wait(std::chrono::seconds(60));
    if (status != 0) ADD_FAILURE() << program.output() << program.errorOutput();
    return status.value_or(-1);
  }

  std::string boxes() const {
    std::string all;
    for (const auto& box : f.boxes.shown) all += box.text.toStdString() + "\n";
    return all;
  }

  FormFixture f;
  fs::path work;
  std::unique_ptr<widgets::QtBusLoop> loop = widgets::callRunningPrograms();
};

TEST_P(OfficeWindow, RunFromItsButtonGivesWhatTheFileRunGives) {
  const WindowConversion& c = GetParam();
  const std::optional<std::string> notOpened =
      office().open(c.document[0], {c.document.begin() + 1, c.document.end()});
  ASSERT_FALSE(notOpened) << *notOpened;
  auto cad = startCad(c);
  for (const auto& [control, value] : c.options) setOption(control, value);

  f.find<widgets::TDdhRoundBtn>(c.button)->click();
  ASSERT_EQ(boxes(), "");
  const std::string live = saveLive(c.result);
  const std::string file = runOnFiles(c);

  std::vector<std::string> compare = {"/usr/bin/python3", c.comparison.script, live, file};
  compare.insert(compare.end(), c.comparison.further.begin(), c.comparison.further.end());
  EXPECT_EQ(runToEnd(std::move(compare)), 0);
}

INSTANTIATE_TEST_SUITE_P(ThreeTabs, OfficeWindow, ::testing::ValuesIn(kConversions),
                         [](const auto& conversion) { return std::string(conversion.param.name); });

}  // namespace
}  // namespace gw::app

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  gw::app::GridwellApplication application(argv[0]);
  ::testing::AddGlobalTestEnvironment(new gw::app::SharedOffice);
  const int status = RUN_ALL_TESTS();
  // The office bridge's threads still run: leave without tearing its libraries down.
  gw::uno::leaveIfOfficeReached(status);
  return status;
}
