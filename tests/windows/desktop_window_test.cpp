// The desktop program's window under Wine, on a display: its four tabs, and each conversion
// started by its own button through COM against gridwell-standins.exe, which
// tests/windows/wine_desktop.py starts before each case with that case's documents, selection
// and picks; the script then saves the result through gridwell-cli.exe and compares it with the
// Linux build's file conversion. A case run without its programs fails at the attach.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTemporaryDir>

#include "app/conversion_bindings.h"
#include "app/gridwell_application.h"
#include "app/options_store.h"
#include "app/running_programs.h"
#include "app/status_bar.h"
#include "tests/app/form_fixture.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

class DesktopWindow : public ::testing::Test {
 protected:
  DesktopWindow()
      : f([](FormServices& services, FormFixture&) {
          services.conversions = programConversions();
        }) {
    f.form->show();
  }

  // Presses a conversion's button; the run ends before the click returns.
  void convert(const char* button) { f.find<widgets::TDdhRoundBtn>(button)->click(); }
  std::string boxes() const {
    std::string all;
    for (const auto& box : f.boxes.shown) all += box.text.toStdString() + "\n";
    return all;
  }
  std::string status() const { return f.form->statusBar1()->panelText(0).toStdString(); }
  // A run that ended as it should: no message, the window free again, and the status the run
  // leaves: Excel→ACAD and ACAD→Excel say they finished the table (ACAD→Excel may say more);
  // Word→ACAD says nothing more when all the text fitted.
  void expectFinished(const char* button, const std::string& statusStart) {
    EXPECT_EQ(boxes(), "") << button;
    EXPECT_EQ(status().substr(0, statusStart.size()), statusStart) << status();
    EXPECT_FALSE(f.form->converting()) << button;
    EXPECT_TRUE(f.find<QWidget>(button)->isEnabled()) << button;
  }

  std::shared_ptr<void> running = reachRunningPrograms();
  FormFixture f;
};

TEST_F(DesktopWindow, ShowsTheThreeConversionsAndTheManual) {
  auto* pages = f.form->findChild<QTabWidget*>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->count(), 4);
  const char* captions[] = {"Excel→ACAD", "ACAD→Excel", "Word→ACAD", "使用说明"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pages->tabText(i).toStdString(), captions[i]);
  EXPECT_TRUE(f.form->isVisible());
}

TEST_F(DesktopWindow, ExcelToCad) {
  convert("DRBExcel");
  expectFinished("DRBExcel", "完成制表.");
}

TEST_F(DesktopWindow, CadToExcel) {
  convert("DRBCAD");
  expectFinished("DRBCAD", "完成制表.");
}

TEST_F(DesktopWindow, WordToCad) {
  convert("DRBWord");
  expectFinished("DRBWord", "");
}

// A copy run from a folder of the user's keeps its options beside itself; one installed where
// the user cannot write (a folder that cannot be written to stands for Program Files here: Wine
// lets everyone write there) keeps them in %APPDATA%\Gridwell.
TEST(OptionsFile, BesideTheProgramOrInTheUsersApplicationData) {
  QTemporaryDir folder;
  const std::filesystem::path copied =
      std::filesystem::path(folder.path().toStdWString()) / L"gridwell.exe";
  EXPECT_FALSE(isInstalledProgram(copied));
  EXPECT_EQ(optionsFileName(copied), copied.parent_path() / L"gridwell.opt");

  const std::filesystem::path installed =
      copied.parent_path() / L"no such folder" / L"gridwell.exe";
  EXPECT_TRUE(isInstalledProgram(installed));
  const std::filesystem::path appData(qEnvironmentVariable("APPDATA").toStdWString());
  ASSERT_FALSE(appData.empty());
  EXPECT_EQ(optionsFileName(installed), appData / L"Gridwell" / L"gridwell.opt");
}

}  // namespace
}  // namespace gw::app

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gw::app::GridwellApplication application(argv[0]);
  return RUN_ALL_TESTS();
}
