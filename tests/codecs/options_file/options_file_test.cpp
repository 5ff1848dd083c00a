// The options file of the window's 18 option controls: what is written, and what loading it
// restores.
#include <gtest/gtest.h>

#include <string>

#include "codecs/options_file/control_design.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "codecs/options_file/state_stream.h"
#include "record_bytes.h"

namespace gw::options_file {
namespace {

using fixture::asBytes;
using fixture::asString;
using fixture::le32;
using fixture::record;
using fixture::records;

// The window's controls, with CBXBorderThick's click handler enabling GroupBoxWeights exactly
// while it is checked.
struct Window {
  PlainControlSet controls;
  // What the handler last set, standing in for the group box's enabled state.
  bool groupBoxWeightsEnabled = false;
  // Counts handler calls, so a test can tell whether loading ran it and how often.
  int borderThickClicks = 0;

  Window() {
    // The handler captures this, so a copy of a Window would still update the original's fields.
    controls["CBXBorderThick"].onClick = [this](PlainControl& box) {
      ++borderThickClicks;
      groupBoxWeightsEnabled = box.checked();
    };
  }
  // Loads from bytes in memory; damage raises OptionsFileError, as the damage tests show.
  void load(const std::string& file) { readOptions(controls, asBytes(file)); }
};

std::string fileOf(const PlainControlSet& controls) {
  // As a std::string, the written file can be split by records() and searched.
  return asString(writeOptions(controls));
}

// The four values a control shows; comparing all of them catches a change in any one.
struct State {
  std::string text;
  bool checked;
  int itemIndex;
  std::vector<std::string> items;
  bool operator==(const State&) const = default;
};

State stateOf(const OptionControl& control) {
  return {control.text(), control.checked(), control.itemIndex(), control.items()};
}

void expectSameState(const PlainControlSet& actual, const PlainControlSet& expected) {
  for (std::size_t i = 0; i < expected.count(); ++i) {
    // Controls are paired by position, so both sets must list them in the same order; a mismatch
    // is reported under the expected control's name.
    EXPECT_TRUE(stateOf(actual.at(i)) == stateOf(expected.at(i))) << expected.at(i).name();
  }
}

TEST(OptionsFile, ChangingOnlyEditThinStillWritesAll18RecordsAndRestoresExactlyThat) {
  PlainControlSet saved;
  saved["EditThin"].setText("0.3");
  std::string file = fileOf(saved);

  std::vector<std::string> names;
  for (const auto& r : records(file)) names.push_back(r.name);
  std::vector<std::string> designNames;
  for (const ControlDesign& d : automation::optionControls()) designNames.emplace_back(d.name);
  EXPECT_EQ(names.size(), 18u);
  // Records come in the order automation::optionControls() lists the controls.
  EXPECT_EQ(names, designNames);
  EXPECT_EQ(names.back(), "CBGridLines");

  Window window;
  window.load(file);
  // Only EditThin differs from design, so every other control must load with its design state,
  // though all 18 records were read.
  PlainControlSet expected;
  expected["EditThin"].setText("0.3");
  expectSameState(window.controls, expected);
  EXPECT_EQ(window.controls["EditThin"].text(), "0.3");
}

TEST(OptionsFile, GridLinesBoxIsTickedUnlessItsRecordSaysOtherwise) {
  // A file written before the box had a record: its 17 records leave the box ticked.
  std::string older;
  const auto all = records(fileOf(PlainControlSet()));
  // Copies every record but the last, CBGridLines, through record(), so each keeps its name and
  // body.
  for (std::size_t i = 0; i + 1 < all.size(); ++i) older += record(all[i].name, all[i].body);
  Window fromOlder;
  fromOlder.load(older);
  EXPECT_TRUE(fromOlder.controls["CBGridLines"].checked());

  // An unticked box is stored without a tick and comes back unticked; a ticked one ticked.
  for (bool ticked : {false, true}) {
    PlainControlSet saved;
    saved["CBGridLines"].setChecked(ticked);
    Window window;
    window.load(fileOf(saved));
    EXPECT_EQ(window.controls["CBGridLines"].checked(), ticked);
  }
}

TEST(OptionsFile, ComboBoxHRecordByteForByte) {
  PlainControlSet controls;
  controls["ComboBoxH"].setItemIndex(1);
  // Name length 9 and name, size 175, then the stream. TPF0 comes first, then class and name as
  // length-prefixed strings, then each property as a length-prefixed name and a tagged value. Text
  // is wide, since 居中 is 6 UTF-8 bytes against 2 units; the items use the UTF-8 form, as item
  // texts always do. Three zero bytes follow, and last the item index 1 as a 32-bit value after
  // the stream.
  std::string expected = le32(9) + "ComboBoxH" + le32(175) + "TPF0" +
                         "\x09"
                         "TComboBox"
                         "\x09"
                         "ComboBoxH" +
                         "\x04"
                         "Left"
                         "\x02\x48"
                         "\x03"
                         "Top"
                         "\x02\x3E"
                         "\x05"
                         "Width"
                         "\x02\x3C"
                         "\x06"
                         "Height"
                         "\x02\x16"
                         "\x05"
                         "Style"
                         "\x07\x0E"
                         "csDropDownList"
                         "\x0A"
                         "ItemHeight"
                         "\x02\x0E"
                         "\x09"
                         "ItemIndex"
                         "\x02\x01"
                         "\x08"
                         "TabOrder"
                         "\x02\x03"
                         "\x04"
                         "Text"
                         "\x12" +
                         le32(2) + "\x45\x5C\x2D\x4E" +  // 居中, wide
                         "\x0D"
                         "Items.Strings"
                         "\x01"
                         "\x14" +
                         le32(3) + "\xE5\xB7\xA6" +                       // 左
                         "\x14" + le32(6) + "\xE5\xB1\x85\xE4\xB8\xAD" +  // 居中
                         "\x14" + le32(3) + "\xE5\x8F\xB3" +              // 右
                         std::string(3, '\0') + le32(1);
  std::string file = fileOf(controls);
  // Found by name rather than by offset, since the records before it vary in size.
  std::size_t at = file.find(le32(9) + "ComboBoxH");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(file.substr(at, expected.size()), expected);
  // The size field's 175 covers everything from TPF0 to the item index.
  EXPECT_EQ(records(file).at(12).body.size(), 175u);
}

TEST(OptionsFile, TypedComboValueComesBackTypedAndAChosenEntryComesBackChosen) {
  PlainControlSet saved;
  saved["CBXFillFactorExcel"].setText("0.77");  // typed: no entry selected
  saved["CBXWtoHFactorWord"].setItemIndex(4);   // chosen: "0.50"
  std::string file = fileOf(saved);

  std::string typed = records(file).at(6).body;
  // A typed text leaves no selection: the record ends in -1 and its stream holds no ItemIndex
  // property.
  EXPECT_EQ(typed.substr(typed.size() - 4), le32(-1));
  EXPECT_EQ(typed.find("ItemIndex"), std::string::npos);
  std::string chosen = records(file).at(16).body;
  EXPECT_EQ(chosen.substr(chosen.size() - 4), le32(4));

  Window window;
  window.load(file);
  EXPECT_EQ(window.controls["CBXFillFactorExcel"].text(), "0.77");
  EXPECT_EQ(window.controls["CBXFillFactorExcel"].itemIndex(), -1);
  // The typed value does not replace the list: its 25 entries remain.
  EXPECT_EQ(window.controls["CBXFillFactorExcel"].items().size(), 25u);
  EXPECT_EQ(window.controls["CBXWtoHFactorWord"].itemIndex(), 4);
  EXPECT_EQ(window.controls["CBXWtoHFactorWord"].text(), "0.50");
}

TEST(OptionsFile, ClearedEditCsStoresNoTextAndComesBackAsItsDesignText) {
  PlainControlSet saved;
  saved["EditCs"].setText("");
  std::string file = fileOf(saved);
  EXPECT_EQ(records(file).at(9).body.find("Text"), std::string::npos);

  Window window;
  // A text set before loading survives, showing the record leaves the text alone rather than
  // clearing it.
  window.controls["EditCs"].setText("7");  // whatever it holds, the record does not touch it
  window.load(file);
  EXPECT_EQ(window.controls["EditCs"].text(), "7");
  Window fresh;
  fresh.load(file);
  // A fresh window shows its design text, "1".
  EXPECT_EQ(fresh.controls["EditCs"].text(), "1");
}

TEST(OptionsFile, AFileOfThreeRecordsLoadsThoseThreeAndStopsWithoutError) {
  PlainControlSet saved;
  saved["RGSizeZoomMode"].setItemIndex(1);
  saved["CBXBorderColor"].setChecked(true);
  saved["CBXBorderThick"].setChecked(true);
  saved["EditThin"].setText("9");  // record 4, left out below
  auto all = records(fileOf(saved));
  std::string file;
  for (int i = 0; i < 3; ++i) file += record(all[i].name, all[i].body);

  Window window;
  // The data ends after the third record; reaching the end between records is not an error.
  EXPECT_NO_THROW(window.load(file));
  EXPECT_EQ(window.controls["RGSizeZoomMode"].itemIndex(), 1);
  EXPECT_TRUE(window.controls["CBXBorderColor"].checked());
  EXPECT_TRUE(window.controls["CBXBorderThick"].checked());
  EXPECT_EQ(window.controls["EditThin"].text(), "0.0");
}

TEST(OptionsFile, ARecordOfAnUnknownNameIsSkippedBySize) {
  PlainControlSet saved;
  saved["EditMedium"].setText("0.5");
  saved["EditRs"].setText("3");
  auto all = records(fileOf(saved));
  // The middle body is no state stream; the reader steps over it by its size field and then reads
  // EditRs.
  std::string file = record(all[4].name, all[4].body) +
                     record("EditFromAnotherVersion", "not a state stream at all") +
                     record(all[10].name, all[10].body);
  Window window;
  EXPECT_NO_THROW(window.load(file));
  EXPECT_EQ(window.controls["EditMedium"].text(), "0.5");
  EXPECT_EQ(window.controls["EditRs"].text(), "3");
}

TEST(OptionsFile, RecordsApplyToTheControlTheyNameWithoutRegardToCase) {
  PlainControlSet saved;
  saved["EditThick"].setText("2.5");
  saved["CBAutoRows"].setChecked(true);
  auto all = records(fileOf(saved));
  // Names in other letter cases still reach their controls, and records need not follow the write
  // order.
  std::string file = record("cbautorows", all[14].body) + record("EDITTHICK", all[5].body);
  Window window;
  window.load(file);
  EXPECT_EQ(window.controls["EditThick"].text(), "2.5");
  EXPECT_TRUE(window.controls["CBAutoRows"].checked());
  EXPECT_EQ(window.controls["EditThick"].name(), "EditThick");  // the record renames nothing
}

TEST(OptionsFile, AtMostOneRecordPerControlIsRead) {
  // An 18th record, well formed, that would change EditThin: reading stops after 17 records.
  PlainControlSet changed;
  changed["EditThin"].setText("0.35");
  const auto changedRecords = records(fileOf(changed));
  // fileOf(PlainControlSet()) already holds one record for each of the 18 controls, so the
  // appended EditThin record and the text after it are never read, and raise no error.
  const std::string file = fileOf(PlainControlSet()) +
                           record(changedRecords[3].name, changedRecords[3].body) +
                           "and anything after it";
  Window window;
  ASSERT_NO_THROW(window.load(file));
  EXPECT_EQ(window.controls["EditThin"].text(), "0.0");

  // The same record as the first of a file is read and changes EditThin.
  Window first;
  // The same bytes alone in a file are read, showing the record itself is well formed.
  first.load(record(changedRecords[3].name, changedRecords[3].body));
  EXPECT_EQ(first.controls["EditThin"].text(), "0.35");
}

TEST(OptionsFile, ACheckedCBXBorderThickEnablesGroupBoxWeightsWhileLoading) {
  PlainControlSet saved;
  saved["CBXBorderThick"].setChecked(true);
  auto all = records(fileOf(saved));
  Window window;
  ASSERT_FALSE(window.groupBoxWeightsEnabled);
  // Only record 2, CBXBorderThick's, is loaded.
  window.load(record(all[2].name, all[2].body));
  EXPECT_TRUE(window.controls["CBXBorderThick"].checked());
  EXPECT_TRUE(window.groupBoxWeightsEnabled);
  // Checked and then State restore the same state: the handler runs once, on the change.
  EXPECT_EQ(window.borderThickClicks, 1);
}

TEST(OptionsFile, AnUncheckedBoxRunsNoClickHandler) {
  Window window;
  // Design values leave the box unchecked, so its state never changes and the handler never runs.
  window.load(fileOf(PlainControlSet()));
  EXPECT_EQ(window.borderThickClicks, 0);
  EXPECT_FALSE(window.groupBoxWeightsEnabled);
}

TEST(OptionsFile, ItemIndexTakesEffectOnceTheStoredListIsComplete) {
  // ItemIndex comes before Items.Strings; entry 3 exists only in the stored list.
  PlainControlSet saved;
  saved["ComboBoxV"].setItems({"a", "b", "c", "d"});
  saved["ComboBoxV"].setItemIndex(3);
  saved["RGSizeZoomMode"].setItems({"x", "y", "z"});
  saved["RGSizeZoomMode"].setItemIndex(2);
  Window window;
  window.load(fileOf(saved));
  EXPECT_EQ(window.controls["ComboBoxV"].items(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(window.controls["ComboBoxV"].itemIndex(), 3);
  // The text follows the selected entry, "d".
  EXPECT_EQ(window.controls["ComboBoxV"].text(), "d");
  EXPECT_EQ(window.controls["RGSizeZoomMode"].itemIndex(), 2);
}

TEST(OptionsFile, StoredItemsReplaceTheListAndKeepTheTypedText) {
  PlainControlSet saved;
  saved["CBXFillFactorWord"].setItems({"0.25", "0.75"});
  saved["CBXFillFactorWord"].setText("0.6");
  Window window;
  window.load(fileOf(saved));
  EXPECT_EQ(window.controls["CBXFillFactorWord"].items(),
            (std::vector<std::string>{"0.25", "0.75"}));
  // "0.6" is in neither list, yet stays as the typed text after the stored list replaces the old
  // one.
  EXPECT_EQ(window.controls["CBXFillFactorWord"].text(), "0.6");
}

TEST(OptionsFile, EveryOptionRoundTrips) {
  PlainControlSet saved;
  saved["RGSizeZoomMode"].setItemIndex(1);
  saved["CBXBorderColor"].setChecked(true);
  saved["CBXBorderThick"].setChecked(true);
  saved["EditThin"].setText("0.05");
  saved["EditMedium"].setText("中粗 0.2");  // a text of any characters
  // 300 ASCII characters exceed the 255 a length byte can count, so this text takes the long form.
  saved["EditThick"].setText(std::string(300, '9'));
  saved["CBXFillFactorExcel"].setItemIndex(0);
  saved["CBXWtoHFactorExcel"].setText("3.1");
  saved["CBXFontSize"].setChecked(true);
  saved["EditCs"].setText("12");
  saved["EditRs"].setText("");
  saved["ComboBoxV"].setItemIndex(2);
  saved["ComboBoxH"].setItemIndex(0);
  saved["CBAutoCols"].setChecked(true);
  saved["CBAutoRows"].setChecked(true);
  saved["CBXFillFactorWord"].setItemIndex(9);
  // "m²" is 2 units and 3 UTF-8 bytes, fewer than 4, so it is stored in the UTF-8 form.
  saved["CBXWtoHFactorWord"].setText("m²");
  Window window;
  window.load(fileOf(saved));
  PlainControlSet expected = saved;
  expected["EditRs"].setText("1");  // an empty text is not stored
  expectSameState(window.controls, expected);
  // CBXBorderThick was saved checked, so its handler enabled GroupBoxWeights during loading.
  EXPECT_TRUE(window.groupBoxWeightsEnabled);
}

TEST(OptionsFile, SettingsForTheCommandLine) {
  PlainControlSet controls;
  controls["CBXFontSize"].setChecked(true);
  controls["ComboBoxH"].setItemIndex(2);
  auto settings = optionSettings(controls);
  // Returns the value of the first pair with that name, or nothing when no pair has it.
  auto value = [&](std::string_view name) -> std::optional<std::string> {
    for (auto& [n, v] : settings)
      if (n == name) return v;
    return std::nullopt;
  };
  EXPECT_EQ(value("EditThin"), "0.0");
  EXPECT_EQ(value("CBXFillFactorExcel"), "0.80");
  // Check boxes give "1" or "0", and a radio group or combo box with a selection gives its index
  // as text; EditThin and CBXFillFactorExcel give their design texts.
  EXPECT_EQ(value("CBXFontSize"), "1");
  EXPECT_EQ(value("CBXBorderThick"), "0");
  EXPECT_EQ(value("RGSizeZoomMode"), "0");
  EXPECT_EQ(value("ComboBoxH"), "2");
  EXPECT_EQ(value("ComboBoxV"), std::nullopt);  // nothing selected: the tool's default stays
}

}  // namespace
}  // namespace gw::options_file
