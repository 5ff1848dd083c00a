// The main window as the window port of a conversion.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "app/status_bar.h"
#include "automation/conversion_run.h"
#include "tests/app/form_fixture.h"
#include "widgets/pie_gauge.h"
#include "widgets/round_button.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// Locking for the CAD-to-sheet conversion disables the shared commands and that tab's start
// button, and enables its cancel button. Minimize, About and the other tabs stay usable.
TEST(FormPort, TheRunsLockReachesTheCommandsByName) {
  FormFixture f;
  // The form itself is the port.
  automation::WindowPort& port = *f.form;
  automation::lockCommands(port, automation::frameValues(automation::Conversion::CadToExcel));
  for (const char* name : {"TBExcel", "TBCAD", "TBWord", "TBGetManual", "TBAbout", "TBQuit"})
    EXPECT_FALSE(f.action(name)->isEnabled()) << name;
  EXPECT_FALSE(f.find<QMenu>("MFile")->menuAction()->isEnabled());
  EXPECT_FALSE(f.find<widgets::TDdhRoundBtn>("DRBCAD")->isEnabled());
  EXPECT_TRUE(f.find<widgets::TDdhRoundBtn>("DRBCanCAD")->isEnabled());
  // What a run leaves alone.
  EXPECT_TRUE(f.action("TBMinimize")->isEnabled());
  EXPECT_TRUE(f.action("MAbout")->isEnabled());
  EXPECT_TRUE(f.find<widgets::TDdhRoundBtn>("DRBExcel")->isEnabled());

  // Unlocking reverses each change, including disabling cancel again.
  automation::unlockCommands(port, automation::frameValues(automation::Conversion::CadToExcel));
  EXPECT_TRUE(f.action("TBQuit")->isEnabled());
  EXPECT_TRUE(f.find<QMenu>("MFile")->menuAction()->isEnabled());
  EXPECT_TRUE(f.find<widgets::TDdhRoundBtn>("DRBCAD")->isEnabled());
  EXPECT_FALSE(f.find<widgets::TDdhRoundBtn>("DRBCanCAD")->isEnabled());
}

TEST(FormPort, StatusGaugesAndCaptions) {
  FormFixture f;
  automation::WindowPort& port = *f.form;
  port.setStatusText("正在制表...");
  EXPECT_EQ(f.form->statusBar1()->panelText(0), "正在制表...");
  // A gauge is reached by its object name, and only that gauge changes.
  port.setGauge("GaugeWord", 42);
  EXPECT_EQ(f.find<widgets::TPieGauge>("GaugeWord")->Progress(), 42);
  EXPECT_EQ(f.find<widgets::TPieGauge>("GaugeExcel")->Progress(), 0);
  port.setCaption("LabelACAD", "Gridwell");
  EXPECT_EQ(f.find<QLabel>("LabelACAD")->text(), "Gridwell");
  port.showMessage("ACAD错误，你必须启动它！");
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].caption, "Gridwell");
  EXPECT_EQ(f.boxes.shown[0].text, "ACAD错误，你必须启动它！");
}

// A name that does not exist throws. So does a name of the wrong kind: EditThin is an edit, not a
// check box, and CBXFontSize is a check box with no items.
TEST(FormPort, UnknownNamesRaise) {
  FormFixture f;
  automation::WindowPort& port = *f.form;
  EXPECT_THROW(port.setGauge("GaugeNone", 1), std::invalid_argument);
  EXPECT_THROW(port.setCaption("LabelNone", "x"), std::invalid_argument);
  EXPECT_THROW(port.setEnabled("TBNone", true), std::invalid_argument);
  EXPECT_THROW((void)port.text("EditNone"), std::invalid_argument);
  EXPECT_THROW((void)port.checked("EditThin"), std::invalid_argument);
  EXPECT_THROW((void)port.itemIndex("CBXFontSize"), std::invalid_argument);
}

TEST(FormPort, SlidesAwayAndComesBackToTheFront) {
  FormFixture f;
  f.form->show();
  f.form->activateWindow();
  // The window must be active first, so that forceForeground() is tested on bringing it back
  // rather than on a window that was never in front.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  automation::WindowPort& port = *f.form;
  port.slideAway();
  EXPECT_FALSE(f.form->isVisible());
  EXPECT_TRUE(f.form->program().isMinimized());
  EXPECT_TRUE(port.forceForeground());
  EXPECT_TRUE(f.form->isVisible());
  EXPECT_FALSE(f.form->program().isMinimized());
}

TEST(FormPort, PumpingServesThePendingClicks) {
  FormFixture f;
  auto* cancel = f.find<widgets::TDdhRoundBtn>("DRBCanExcel");
  // QAbstractButton::click() does nothing on a disabled button, and cancel starts disabled.
  cancel->setEnabled(true);
  QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
  // The queued click has not been delivered yet.
  EXPECT_EQ(f.form->runState().cancelFlag, 0);
  static_cast<automation::WindowPort&>(*f.form).pumpMessages();
  EXPECT_EQ(f.form->runState().cancelFlag, 1);
}

}  // namespace
}  // namespace gw::app
