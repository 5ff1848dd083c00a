// The main window's commands and events: close and quit, slide-away, restore, the manual tab,
// about boxes, the tray, the conversions' start and cancel, the error report.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "app/status_bar.h"
#include "automation/product_notice.h"
#include "tests/app/form_fixture.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// The later checks need the window really shown and active; an ASSERT in this void helper ends
// only the helper, not the test that calls it.
void showActive(FormFixture& f) {
  f.form->show();
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
}

TEST(FormClose, ACloseRequestSlidesIntoTheTrayAndKeepsRunning) {
  FormFixture f;
  showActive(f);
  f.form->move(40, 30);
  const QPoint before = f.form->pos();
  // close() returns false because the close request is refused; the window is hidden and the
  // program minimised instead.
  EXPECT_FALSE(f.form->close());
  EXPECT_TRUE(f.form->program().isMinimized());
  EXPECT_FALSE(f.form->isVisible());  // no taskbar entry: only the tray icon
  // The position is unchanged, so a later restore brings the window back to the same place.
  EXPECT_EQ(f.form->pos(), before);
  EXPECT_EQ(f.terminations, 0);
  // No NIM_DELETE was sent, so the tray icon stays registered.
  EXPECT_EQ(f.tray.count(widgets::NIM_DELETE), 0u);
}

TEST(FormQuit, OnlyTheThreeQuitCommandsEndTheProgram) {
  const char* quitting[] = {"MFileQuit", "TBQuit", "Quit"};
  // A fresh fixture per command, so a termination or an allowed close caused by one command cannot
  // carry over to the next.
  for (const char* command : quitting) {
    FormFixture f;
    f.action(command)->trigger();
    EXPECT_EQ(f.terminations, 1) << command;
    EXPECT_TRUE(f.form->closeAllowed()) << command;
    EXPECT_EQ(f.options.saves, 0) << command;  // nothing changed, nothing written
  }
  const char* others[] = {"MFileMinimize", "TBMinimize", "Restore", "About",
                          "MAbout",        "TBAbout",    "Cancel",  "MFileGetManual"};
  // Minimise, restore, the about boxes, cancel and the manual command must neither terminate nor
  // allow a close.
  for (const char* command : others) {
    FormFixture f;
    f.action(command)->trigger();
    EXPECT_EQ(f.terminations, 0) << command;
    EXPECT_FALSE(f.form->closeAllowed()) << command;
  }
}

TEST(FormQuit, SavesTheOptionsOnlyWhenOneWasChanged) {
  FormFixture f;
  auto* thin = f.find<QLineEdit>("EditThin");
  thin->setText("0.3");
  thin->setText("0.0");  // changed and changed back still counts
  f.action("MFileQuit")->trigger();
  EXPECT_EQ(f.options.saves, 1);
  EXPECT_EQ(f.terminations, 1);
}

TEST(FormQuit, AFailedSaveIsReportedAndTheProgramGoesOn) {
  FormFixture f;
  f.options.failSave = true;
  f.find<QLineEdit>("EditThin")->setText("0.3");
  // The save fails during the quit: the error is shown and nothing terminates, yet closing is
  // already allowed.
  f.action("TBQuit")->trigger();
  EXPECT_EQ(f.terminations, 0);
  EXPECT_TRUE(f.form->closeAllowed());
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].caption, "Gridwell");
  EXPECT_EQ(f.boxes.shown[0].text, "cannot write the options file");
  // A close request now ends the program, without saving.
  EXPECT_TRUE(f.form->close());
  // The termination comes from the close. saves stays at 1, the failed attempt, so the close wrote
  // nothing.
  EXPECT_EQ(f.terminations, 1);
  EXPECT_EQ(f.options.saves, 1);
}

TEST(FormQuit, TheEndOfTheSessionIsAgreedWithoutSaving) {
  FormFixture f;
  f.find<QLineEdit>("EditThin")->setText("0.3");
  // Returns true to agree; the options are not written and no termination is counted, even though
  // an option changed.
  EXPECT_TRUE(f.form->WMQueryEndSession());
  EXPECT_EQ(f.options.saves, 0);
  EXPECT_EQ(f.terminations, 0);
}

TEST(FormCreate, AnExistingOptionsFileIsRestored) {
  // The fixture runs this setup before the form is created, so the empty file already exists when
  // the form looks for it.
  FormFixture f([](FormServices& services, FormFixture&) {
    QFile file(QString::fromStdString(
        std::filesystem::path(services.executable).replace_extension(".opt").string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  });
  EXPECT_EQ(f.options.loads, 1);
  // The options file is the executable's path with its extension replaced by ".opt".
  EXPECT_EQ(f.form->optionsFile().filename(), "gridwell.opt");
  // Loading does not count as a change, so a quit right after it would not save.
  EXPECT_FALSE(f.form->optionsChanged());
}

TEST(FormCreate, WithoutAnOptionsFileNothingIsRestored) {
  FormFixture f;
  EXPECT_EQ(f.options.loads, 0);
}

TEST(FormCreate, ADamagedOptionsFileIsReportedAndTheRestOfTheCreationSkipped) {
  FormFixture f([](FormServices& services, FormFixture& fixture) {
    fixture.options.failLoad = true;
    QFile file(QString::fromStdString(
        std::filesystem::path(services.executable).replace_extension(".opt").string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  });
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text, "damaged options file");
  // The title is already set, while the empty label and the combo box with no selection (-1) show
  // that the steps after the load did not run.
  EXPECT_EQ(f.form->windowTitle(), "Gridwell(Tabulix)V2016.04.13.40");
  EXPECT_TRUE(f.find<QLabel>("LabelExcel")->text().isEmpty());
  EXPECT_EQ(f.find<QComboBox>("ComboBoxH")->currentIndex(), -1);
}

TEST(FormManualTab, AlwaysShowsTheManualFromItsFirstLine) {
  FormFixture f;
  showActive(f);
  auto* tabs = f.find<QTabWidget>("PageControl1");
  auto* manual = f.find<QTextEdit>("REManual");
  // A 60-pixel view keeps the manual taller than what it can show, so the scroll bar has room to
  // move.
  manual->setFixedHeight(60);  // short enough to scroll
  // Round 0 leaves through tab 0 and round 1 through tab 1, so a repeat visit is checked as well
  // as the first.
  for (int round = 0; round < 2; ++round) {
    tabs->setCurrentIndex(3);
    QTextCursor cursor = manual->textCursor();
    // Selects characters 200 to 260 and scrolls them into view, which moves the view away from the
    // top.
    cursor.setPosition(200);
    cursor.setPosition(260, QTextCursor::KeepAnchor);
    manual->setTextCursor(cursor);
    manual->ensureCursorVisible();
    ASSERT_GT(manual->verticalScrollBar()->value(), 0);
    tabs->setCurrentIndex(round);  // another tab, then back
    tabs->setCurrentIndex(3);
    EXPECT_EQ(manual->textCursor().position(), 0);
    EXPECT_FALSE(manual->textCursor().hasSelection());
    // The first line is the one at the top of the view.
    EXPECT_EQ(manual->cursorForPosition(QPoint(4, 2)).blockNumber(), 0);
    EXPECT_LT(manual->verticalScrollBar()->value(), 10);
  }
}

TEST(FormForeground, BringsTheWindowBackFromTheTray) {
  // The two ways back: the Restore command, and a left click on the tray icon sent as a button
  // press followed by a release.
  const char* restoring[] = {"Restore", "tray left release"};
  for (const char* how : restoring) {
    FormFixture f;
    showActive(f);
    f.action("MFileMinimize")->trigger();
    ASSERT_FALSE(f.form->isVisible());
    if (std::string(how) == "Restore")
      f.action("Restore")->trigger();
    else {
      f.tray.mouse(widgets::WM_LBUTTONDOWN);
      f.tray.mouse(widgets::WM_LBUTTONUP);
    }
    EXPECT_TRUE(f.form->isVisible()) << how;
    EXPECT_FALSE(f.form->isMinimized()) << how;
    // Both the window and the program must leave the minimised state.
    EXPECT_FALSE(f.form->program().isMinimized()) << how;
  }
}

TEST(FormForeground, OtherTrayButtonsDoNotRestore) {
  FormFixture f;
  showActive(f);
  f.action("MFileMinimize")->trigger();
  f.tray.mouse(widgets::WM_RBUTTONDOWN);  // opens the tray menu, now that the window is hidden
  f.tray.mouse(widgets::WM_RBUTTONUP);
  f.tray.mouse(widgets::WM_MBUTTONUP);
  EXPECT_FALSE(f.form->isVisible());
  // After all three button messages the window is still hidden, and the last tray log entry is the
  // popup of PopupMenuTray.
  EXPECT_EQ(f.tray.log.back(), "popup PopupMenuTray 10,20");
}

TEST(FormForeground, ReturnsAtOnceWhenAlreadyInFront) {
  FormFixture f;
  showActive(f);
  int restores = 0;
  // The counter records whether the program was asked to restore; the already-in-front path must
  // not ask.
  f.form->program().setOnRestore([&] { ++restores; });
  EXPECT_TRUE(f.form->forceForegroundWindow());
  EXPECT_EQ(restores, 0);
  EXPECT_TRUE(f.form->isVisible());
}

TEST(FormBoxes, AboutAndNoticeBoxes) {
  FormFixture f;
  f.action("TBAbout")->trigger();
  f.action("MAbout")->trigger();
  f.action("About")->trigger();
  ASSERT_EQ(f.boxes.shown.size(), 3u);
  const QString notice = QString::fromUtf8(automation::kProductNotice);
  // The first two boxes, from TBAbout and MAbout, share caption, text and information icon; the
  // third, from About, holds only the notice and has no icon.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f.boxes.shown[i].caption, "欢迎使用Gridwell(Tabulix)");
    EXPECT_EQ(f.boxes.shown[i].text, "Gridwell V2016.04.13.40\n\n" + notice);
    EXPECT_EQ(f.boxes.shown[i].icon, BoxIcon::Information);
  }
  EXPECT_EQ(f.boxes.shown[2].caption, "Gridwell");
  EXPECT_EQ(f.boxes.shown[2].text, notice);
  EXPECT_EQ(f.boxes.shown[2].icon, BoxIcon::None);
}

TEST(FormCommands, TheManualIsSavedThroughTheDialog) {
  FormFixture f;
  f.action("TBGetManual")->trigger();
  f.action("MFileGetManual")->trigger();
  // Each of the two commands makes one request with the same dialog arguments, recorded as one
  // string per request.
  EXPECT_EQ(f.manual.requests, (std::vector<QString>{"MS Word 文档|doc|0", "MS Word 文档|doc|0"}));
}

TEST(FormCommands, EachStartCommandRunsItsConversion) {
  const struct {
    const char* control;
    const char* conversion;
  } cases[] = {{"DRBExcel", "excel"}, {"TBExcel", "excel"}, {"MFileExcel", "excel"},
               {"DRBCAD", "cad"},     {"TBCAD", "cad"},     {"MFileCAD", "cad"},
               {"DRBWord", "word"},   {"TBWord", "word"},   {"MFileWord", "word"}};
  for (const auto& c : cases) {
    FormFixture f;
    // Toolbar and menu entries are QActions found by name; when no action has the name, the
    // control is a round button and is clicked instead.
    if (auto* action = f.form->findChild<QAction*>(c.control))
      action->trigger();
    else
      f.find<widgets::TDdhRoundBtn>(c.control)->click();
    // Exactly one conversion runs per fresh fixture, named after the tab the control belongs to.
    EXPECT_EQ(f.conversions, std::vector<std::string>{c.conversion}) << c.control;
  }
}

TEST(FormCommands, EveryCancelCommandSetsTheCancelFlag) {
  for (const char* control : {"DRBCanExcel", "DRBCanCAD", "DRBCanWord", "Cancel"}) {
    FormFixture f;
    if (auto* action = f.form->findChild<QAction*>(control)) {
      action->trigger();
    } else {
      auto* button = f.find<widgets::TDdhRoundBtn>(control);
      // Enabled first in case the button is disabled while no conversion runs, so the click
      // reaches its handler.
      button->setEnabled(true);
      button->click();
    }
    // Every cancel control sets the same flag in the run state to 1.
    EXPECT_EQ(f.form->runState().cancelFlag, 1) << control;
  }
}

TEST(FormCommands, AConversionsErrorGoesToTheErrorReport) {
  FormFixture f([](FormServices& services, FormFixture&) {
    // The replaced CAD conversion throws as soon as TBCAD starts it.
    services.conversions.cadToExcel = [](automation::RunState&, automation::WindowPort&) {
      throw std::runtime_error("Excel错误，单元格不可写");
    };
  });
  f.action("TBCAD")->trigger();
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].caption, "Gridwell");
  EXPECT_EQ(f.boxes.shown[0].text, "Excel错误，单元格不可写");
  EXPECT_EQ(f.boxes.shown[0].icon, BoxIcon::Error);
  // The running state is cleared even though the conversion ended in an exception.
  EXPECT_FALSE(f.form->converting());
}

TEST(FormCommands, NoSecondConversionStartsInsideARunningOne) {
  FormFixture f([](FormServices& services, FormFixture& fixture) {
    // The replacement records "excel" itself, since it takes the place of the conversion that the
    // fixture would have recorded.
    services.conversions.excelToCad = [&fixture](automation::RunState&, automation::WindowPort&) {
      fixture.conversions.push_back("excel");
      // While it pumps messages the user presses another tab's start button.
      fixture.find<widgets::TDdhRoundBtn>("DRBWord")->click();
    };
  });
  f.find<widgets::TDdhRoundBtn>("DRBExcel")->click();
  EXPECT_EQ(f.conversions, std::vector<std::string>{"excel"});
  // The nested DRBWord click starts nothing and beeps once, so "word" is absent from the list.
  EXPECT_EQ(f.beeps, 1);
  f.find<widgets::TDdhRoundBtn>("DRBWord")->click();
  // Once the first run has ended, the same click is accepted.
  EXPECT_EQ(f.conversions, (std::vector<std::string>{"excel", "word"}));
}

TEST(FormStatus, HintsOfTheControlsShowInPanelZero) {
  FormFixture f;
  QStatusTipEvent hint("缩小");
  // The hint reaches panel 0 through a status-tip event; an empty tip clears the panel again.
  QCoreApplication::sendEvent(f.form.get(), &hint);
  EXPECT_EQ(f.form->statusBar1()->panelText(0), "缩小");
  QStatusTipEvent none("");
  QCoreApplication::sendEvent(f.form.get(), &none);
  EXPECT_EQ(f.form->statusBar1()->panelText(0), "");
}

TEST(FormEcho, TheWindowRunsTheEchoResponder) {
  // With echoPort 0, the test requires only that a nonzero port is in use afterwards.
  FormFixture f([](FormServices& services, FormFixture&) { services.echoPort = 0; });
  EXPECT_TRUE(f.form->echoResponder().isListening());
  EXPECT_NE(f.form->echoResponder().port(), 0);
}

}  // namespace
}  // namespace gw::app
