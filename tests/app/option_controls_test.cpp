// The option controls at work: what sets the options-changed flag, GroupBoxWeights following
// CBXBorderThick, and the number check when the focus leaves a field.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/radio_group.h"
#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;

// Each case gets a fresh FormFixture, so a flag set by one change cannot carry into the next; the
// ASSERT on the untouched window fails the test outright if creating the window alone sets the
// flag.
TEST(OptionControls, EveryChangeOfTheUserSetsTheFlag) {
  struct Case {
    const char* what;
    std::function<void(FormFixture&)> change;
  };
  const Case cases[] = {
      {"zoom mode", [](FormFixture& f) { f.find<TRadioGroup>("RGSizeZoomMode")->setItemIndex(1); }},
      {"border colour", [](FormFixture& f) { f.find<QCheckBox>("CBXBorderColor")->click(); }},
      {"border width", [](FormFixture& f) { f.find<QCheckBox>("CBXBorderThick")->click(); }},
      {"font size", [](FormFixture& f) { f.find<QCheckBox>("CBXFontSize")->click(); }},
      {"best-fit columns", [](FormFixture& f) { f.find<QCheckBox>("CBAutoCols")->click(); }},
      {"best-fit rows", [](FormFixture& f) { f.find<QCheckBox>("CBAutoRows")->click(); }},
      {"thin", [](FormFixture& f) { f.find<QLineEdit>("EditThin")->setText("0.1"); }},
      {"medium", [](FormFixture& f) { f.find<QLineEdit>("EditMedium")->setText("0.3"); }},
      {"thick", [](FormFixture& f) { f.find<QLineEdit>("EditThick")->setText("0.5"); }},
      {"start column", [](FormFixture& f) { f.find<QLineEdit>("EditCs")->setText("2"); }},
      {"start row", [](FormFixture& f) { f.find<QLineEdit>("EditRs")->setText("3"); }},
      {"typed fill factor",
       [](FormFixture& f) { f.find<QComboBox>("CBXFillFactorExcel")->setEditText("0.9"); }},
      {"chosen ratio",
       [](FormFixture& f) { f.find<QComboBox>("CBXWtoHFactorExcel")->setCurrentIndex(3); }},
      {"word fill factor",
       [](FormFixture& f) { f.find<QComboBox>("CBXFillFactorWord")->setEditText("0.2"); }},
      {"word ratio",
       [](FormFixture& f) { f.find<QComboBox>("CBXWtoHFactorWord")->setCurrentIndex(0); }},
      {"vertical alignment",
       [](FormFixture& f) {
         auto* combo = f.find<QComboBox>("ComboBoxV");
         combo->setCurrentIndex(2);
         // Setting the index alone is what the program does itself and leaves the flag unset, as
         // the next test shows; the activated signal is what marks the choice as the user's.
         emit combo->activated(2);  // as the user's choice reports it
       }},
      {"horizontal alignment",
       [](FormFixture& f) {
         auto* combo = f.find<QComboBox>("ComboBoxH");
         combo->setCurrentIndex(1);
         emit combo->activated(1);
       }},
  };
  for (const Case& c : cases) {
    FormFixture f;
    ASSERT_FALSE(f.form->optionsChanged()) << c.what;
    c.change(f);
    EXPECT_TRUE(f.form->optionsChanged()) << c.what;
  }
}

// With no activated signal, both index changes count as the program's own, so the flag must stay
// false.
TEST(OptionControls, TheProgramsOwnDropDownSelectionIsNoChange) {
  FormFixture f;
  f.find<QComboBox>("ComboBoxH")->setCurrentIndex(2);
  f.find<QComboBox>("ComboBoxV")->setCurrentIndex(0);
  EXPECT_FALSE(f.form->optionsChanged());
}

// setChecked rather than click is used, so the enabling must follow the check state itself and not
// only a user's click; the true, false, true order tests both directions and enabling again after
// a disable.
TEST(OptionControls, WidthsAreEnabledExactlyWhileBorderWidthIsChecked) {
  FormFixture f;
  auto* thick = f.find<QCheckBox>("CBXBorderThick");
  auto* weights = f.find<QGroupBox>("GroupBoxWeights");
  auto* thin = f.find<QLineEdit>("EditThin");
  for (bool state : {true, false, true}) {
    thick->setChecked(state);  // also when the program sets it, as restoring options does
    EXPECT_EQ(weights->isEnabled(), state);
    EXPECT_EQ(thin->isEnabled(), state);
  }
}

// Puts the focus into `field`, gives it `text` and moves the focus on to `next`.
void leave(QWidget* field, const QString& text, QWidget* next) {
  // The field gets its focus-in before its text changes, so the check on leaving sees the new text
  // as an edit made while it had the focus.
  field->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(text);
  if (auto* combo = qobject_cast<QComboBox*>(field)) combo->setEditText(text);
  next->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // A second pass lets events posted while the focus change was handled, such as the field taking
  // the focus back, run before the caller reads the focus and the beep count.
  QCoreApplication::processEvents();
}

// The cases fix the accepted form: leading spaces, an exponent, a sign before the point and a lone
// point pass, while an empty text, a comma, a trailing space and a lone minus fail.
TEST(OptionControls, ANumberFieldLeftWithoutANumberBeepsAndKeepsTheFocus) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"", false},     {"1,5", false}, {"0.5 ", false}, {"-", false},
                        {"  0.5", true}, {"1e3", true},  {"-.5", true},   {".", true}};
  FormFixture f;
  f.form->show();
  f.form->activateWindow();
  // The window must be shown and active, or setFocus moves no focus and focusWidget cannot show
  // where the focus stayed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  auto* weights = f.find<QCheckBox>("CBXBorderThick");
  // Checking CBXBorderThick enables GroupBoxWeights, so EditThin can take the focus at all.
  weights->setChecked(true);
  auto* next = f.find<QLineEdit>("EditMedium");
  for (const char* name : {"EditThin", "CBXFillFactorExcel"}) {
    QWidget* field = f.find<QWidget>(name);
    for (const Case& c : cases) {
      // The fixture's beep count grows across all cases, so each case checks only its own
      // difference.
      const int beepsBefore = f.beeps;
      leave(field, c.text, next);
      EXPECT_EQ(f.beeps - beepsBefore, c.valid ? 0 : 1) << name << " \"" << c.text << '"';
      EXPECT_EQ(QApplication::focusWidget() == next, c.valid) << name << " \"" << c.text << '"';
      EXPECT_EQ(f.form->text(name), c.text) << name;  // the text stays as typed
    }
  }
}

// EditCs lies on tab index 1, which must be current for it to take the focus; text that is no
// number then draws no beep.
TEST(OptionControls, TheStartFieldsAreNotChecked) {
  FormFixture f;
  f.form->show();
  f.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.form.get()));
  f.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
  leave(f.find<QLineEdit>("EditCs"), "abc", f.find<QLineEdit>("EditRs"));
  EXPECT_EQ(f.beeps, 0);
}

}  // namespace
}  // namespace gw::app
