// The window's option controls behind the options file's view of them: what each kind reads
// and how restoring changes it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "app/qt_option_controls.h"
#include "app/radio_group.h"
#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

using gw::testing::FormFixture;
using options_file::OptionControl;
using Items = std::vector<std::string>;

// Looks a control up by name with a linear scan over the set. When no control matches it throws
// std::out_of_range carrying the name, so a misspelt name fails the test instead of reading
// another control.
OptionControl& control(QtOptionControlSet& set, std::string_view name) {
  for (std::size_t i = 0; i < set.count(); ++i) {
    if (set.at(i).name() == name) return set.at(i);
  }
  throw std::out_of_range(std::string(name));
}

// The set's order is compared with the design list index by index, so an added or reordered widget
// shows up as a name mismatch at its position, not only as a wrong count.
TEST(QtOptionControls, TheSetHoldsTheEighteenInComponentOrder) {
  FormFixture f;
  QtOptionControlSet set(*f.form);
  const auto design = automation::optionControls();
  ASSERT_EQ(set.count(), design.size());
  ASSERT_EQ(set.count(), 18u);
  for (std::size_t i = 0; i < set.count(); ++i) EXPECT_EQ(set.at(i).name(), design[i].name);
}

// Both levels refuse with std::logic_error: the set when the window lacks a designed control, and
// a single control when the widget found under its name is of another kind than the design
// expects.
TEST(QtOptionControls, AWindowWithoutTheControlsIsRefused) {
  QWidget empty;
  EXPECT_THROW(QtOptionControlSet{empty}, std::logic_error);

  // A control of the right name but another kind.
  QWidget form;
  // The edit is parented to the form, which deletes it. Only its name matches the designed
  // control; its kind does not.
  auto* edit = new QLineEdit(&form);
  edit->setObjectName(QStringLiteral("ComboBoxH"));
  EXPECT_THROW(makeQtOptionControl(*edit, *automation::findOptionControl("ComboBoxH")),
               std::logic_error);
  auto* list = new QComboBox(&form);
  EXPECT_THROW(makeQtOptionControl(*list, *automation::findOptionControl("CBXFillFactorWord")),
               std::logic_error);  // a drop-down list where an editable one belongs
}

// Each case gives what a control reads right after the window is created: text, check state,
// selected index and item count. The checkbox and the edit read index -1 with no items, the radio
// group reads an empty text, and the editable combos start with no selection while showing their
// text.
TEST(QtOptionControls, ReadsTheWidgetsAsDesigned) {
  FormFixture f;
  QtOptionControlSet set(*f.form);
  struct Case {
    const char* name;
    std::string text;
    bool checked;
    int itemIndex;
    std::size_t items;
  };
  const Case cases[] = {
      {"RGSizeZoomMode", "", false, 0, 2},
      {"CBXBorderThick", "", false, -1, 0},
      {"EditThin", "0.0", false, -1, 0},
      {"CBXFillFactorExcel", "0.80", false, -1, 25},
      {"CBXWtoHFactorWord", "1.00", false, -1, 40},
      {"ComboBoxV", "居中", false, 1, 3},  // selected by the window's creation
      {"ComboBoxH", "左", false, 0, 3},
  };
  for (const Case& c : cases) {
    OptionControl& control = gw::app::control(set, c.name);
    EXPECT_EQ(control.text(), c.text) << c.name;
    EXPECT_EQ(control.checked(), c.checked) << c.name;
    EXPECT_EQ(control.itemIndex(), c.itemIndex) << c.name;
    EXPECT_EQ(control.items().size(), c.items) << c.name;
  }
  EXPECT_EQ(gw::app::control(set, "ComboBoxV").items(), (Items{"上", "居中", "下"}));
}

// itemIndex does not just report Qt's currentIndex. Once the edit text is replaced the control
// reads -1 and the typed text, although Qt still holds 2.
TEST(QtOptionControls, ATextTypedOverAChosenEntrySelectsNone) {
  FormFixture f;
  QtOptionControlSet set(*f.form);
  auto* combo = f.find<QComboBox>("CBXFillFactorExcel");
  combo->setCurrentIndex(2);
  EXPECT_EQ(gw::app::control(set, "CBXFillFactorExcel").itemIndex(), 2);
  combo->setEditText(QStringLiteral("0.77"));  // as typing leaves it: Qt's index stays on 2
  EXPECT_EQ(gw::app::control(set, "CBXFillFactorExcel").itemIndex(), -1);
  EXPECT_EQ(gw::app::control(set, "CBXFillFactorExcel").text(), "0.77");
}

// Each case restores one control and states what it shows afterwards.
TEST(QtOptionControls, RestoringChangesTheWidgetsAsTheWindowDoes) {
  // For an editable combo, setText never selects an entry, even when the text equals one. For a
  // drop-down list, setText selects the matching entry, or with no match reads as an empty text
  // and -1.
  struct Case {
    const char* what;
    const char* name;
    std::function<void(OptionControl&)> restore;
    std::string text;
    int itemIndex;
    Items items;  // empty: left as designed
  };
  const Case cases[] = {
      {"edit text", "EditCs", [](OptionControl& c) { c.setText("7"); }, "7", -1, {}},
      {"typed combo text",
       "CBXFillFactorWord",
       [](OptionControl& c) {
         c.setItemIndex(3);
         c.setText("0.33");
       },
       "0.33",
       -1,
       {}},
      {"typed combo text that names an entry",
       "CBXFillFactorWord",
       [](OptionControl& c) {
         c.setItemIndex(3);
         c.setText("0.40");
       },
       "0.40",
       -1,
       {}},
      {"drop-down text selects its entry",
       "ComboBoxV",
       [](OptionControl& c) { c.setText("下"); },
       "下",
       2,
       {}},
      {"drop-down text of no entry selects none",
       "ComboBoxV",
       [](OptionControl& c) { c.setText("中"); },
       "",
       -1,
       {}},
      {"new list: an editable combo keeps its text, selects none",
       "CBXWtoHFactorExcel",
       [](OptionControl& c) {
         // Entry 1 shows "0.35". The new list keeps that text on the editable combo but leaves no
         // entry selected.
         c.setItemIndex(1);
         c.setItems({"a", "b"});
       },
       "0.35",
       -1,
       {"a", "b"}},
      {"new list: a drop-down list selects none",
       "ComboBoxH",
       [](OptionControl& c) {
         // A drop-down list given a new list selects none of it, so it reads an empty text.
         c.setItems({"x", "y", "z"});
       },
       "",
       -1,
       {"x", "y", "z"}},
      {"entry chosen",
       "CBXFillFactorExcel",
       [](OptionControl& c) { c.setItemIndex(0); },
       "0.30",
       0,
       {}},
      {"index -1 keeps an editable combo's text",
       "CBXFillFactorExcel",
       [](OptionControl& c) {
         // Choosing entry 4 puts "0.50" into the edit. Index -1 then clears the selection and
         // leaves that text.
         c.setItemIndex(4);
         c.setItemIndex(-1);
       },
       "0.50",
       -1,
       {}},
      {"index past the list keeps the text",
       "CBXFillFactorExcel",
       [](OptionControl& c) { c.setItemIndex(25); },
       "0.80",
       -1,
       {}},
      {"index past a drop-down list selects none",
       "ComboBoxH",
       [](OptionControl& c) { c.setItemIndex(3); },
       "",
       -1,
       {}},
      {"radio button chosen",
       "RGSizeZoomMode",
       [](OptionControl& c) { c.setItemIndex(1); },
       "",
       1,
       {}},
      {"radio index outside selects none",
       "RGSizeZoomMode",
       [](OptionControl& c) { c.setItemIndex(2); },
       "",
       -1,
       {}},
      {"radio list keeps a selection inside it",
       "RGSizeZoomMode",
       [](OptionControl& c) {
         // setItems on a radio group keeps the selected index only while it lies inside the new
         // list: index 1 survives three items but not one.
         c.setItemIndex(1);
         c.setItems({"p", "q", "r"});
       },
       "",
       1,
       {"p", "q", "r"}},
      {"radio list drops a selection outside it",
       "RGSizeZoomMode",
       [](OptionControl& c) {
         c.setItemIndex(1);
         c.setItems({"p"});
       },
       "",
       -1,
       {"p"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture and set, so one case's restore never changes what the next
    // one starts from.
    FormFixture f;
    QtOptionControlSet set(*f.form);
    OptionControl& control = gw::app::control(set, c.name);
    c.restore(control);
    EXPECT_EQ(control.text(), c.text) << c.what;
    EXPECT_EQ(control.itemIndex(), c.itemIndex) << c.what;
    // An empty expected list means the list was left as designed, so it is not compared.
    if (!c.items.empty()) {
      EXPECT_EQ(control.items(), c.items) << c.what;
    }
  }
}

TEST(QtOptionControls, TheRestoredRadioGroupShowsItsNewButtons) {
  FormFixture f;
  QtOptionControlSet set(*f.form);
  // The form is shown first because QWidget::isVisible is true only when the widget and all its
  // ancestors are shown; otherwise every button would read hidden.
  f.form->show();
  gw::app::control(set, "RGSizeZoomMode").setItems({"p", "q", "r"});
  auto* group = f.find<TRadioGroup>("RGSizeZoomMode");
  EXPECT_EQ(group->items(), QStringList({"p", "q", "r"}));
  // Every button under the group after setItems must be visible, so buttons built for the new list
  // are shown with the window and not left hidden.
  for (QAbstractButton* button : group->findChildren<QAbstractButton*>())
    EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
}

// Restoring an index or a list changes the widgets without the form recording an options change.
// Each case starts from a fresh form, so optionsChanged reflects that one restore alone.
TEST(QtOptionControls, ChoosingAnEntryOrAListRunsNoHandler) {
  const struct {
    const char* name;
    std::function<void(OptionControl&)> restore;
  } cases[] = {
      {"RGSizeZoomMode", [](OptionControl& c) { c.setItemIndex(1); }},
      {"RGSizeZoomMode",
       [](OptionControl& c) {
         c.setItems({"p", "q"});
       }},
      {"CBXFillFactorExcel", [](OptionControl& c) { c.setItemIndex(3); }},
      {"CBXFillFactorExcel",
       [](OptionControl& c) {
         c.setItems({"1", "2"});
       }},
      {"ComboBoxV", [](OptionControl& c) { c.setItemIndex(2); }},
  };
  for (const auto& c : cases) {
    FormFixture f;
    QtOptionControlSet set(*f.form);
    c.restore(gw::app::control(set, c.name));
    EXPECT_FALSE(f.form->optionsChanged()) << c.name;
  }
}

// setChecked runs the box's click handler only when the state actually changes. The handler marks
// the options changed and enables GroupBoxWeights exactly while the box is checked.
TEST(QtOptionControls, ACheckBoxRunsItsClickHandlerOnlyWhenItsStateChanges) {
  FormFixture f;
  QtOptionControlSet set(*f.form);
  OptionControl& thick = gw::app::control(set, "CBXBorderThick");
  auto* weights = f.find<QGroupBox>("GroupBoxWeights");

  thick.setChecked(false);  // unchanged: no handler
  EXPECT_FALSE(f.form->optionsChanged());
  thick.setChecked(true);
  // Reading back confirms the widget's state changed, not only that the handler ran.
  EXPECT_TRUE(thick.checked());
  EXPECT_TRUE(weights->isEnabled());
  EXPECT_TRUE(f.form->optionsChanged());
  thick.setChecked(false);
  EXPECT_FALSE(weights->isEnabled());
}

}  // namespace
}  // namespace gw::app
