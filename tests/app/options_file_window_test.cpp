// The window with its real options file: written on quit when an option changed, read back when
// the next window is created, and the failures of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/options_store.h"
#include "app/qt_option_controls.h"
#include "app/radio_group.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "tests/app/form_fixture.h"

namespace gw::app {
namespace {

namespace fs = std::filesystem;
using gw::testing::FormFixture;
using Bytes = std::vector<std::uint8_t>;

// A window keeping its options beside `executable`, in the program's own options file.
std::unique_ptr<FormFixture> windowAt(const fs::path& executable) {
  // With no options service and only an executable path, the form finds its own options file from
  // that path; for folder/gridwell.bin the test below expects folder/gridwell.opt.
  return std::make_unique<FormFixture>([executable](FormServices& services, FormFixture&) {
    services.options = nullptr;
    services.executable = executable;
  });
}

// A file that cannot be opened yields an empty vector, since the stream's buffer then gives no
// characters.
Bytes readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const Bytes& bytes) {
  // Truncating makes a shorter byte list replace a longer file entirely instead of leaving its old
  // tail.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::int32_t int32At(const Bytes& bytes, std::size_t at) {
  std::int32_t value = 0;
  // The caller must make sure four bytes exist at `at`.
  std::memcpy(&value, bytes.data() + at, 4);  // little-endian, as the machine
  return value;
}

// The names of the records of an options file, walking name length, name and size.
std::vector<std::string> recordNames(const Bytes& file) {
  std::vector<std::string> names;
  std::size_t at = 0;
  // Each record is a four-byte name length, the name, a four-byte body size and the body; a name
  // "EditThin" with a 5-byte body moves `at` by 4 + 8, then 4 + 5, 21 bytes in all.
  while (at + 4 <= file.size()) {
    const auto nameLength = static_cast<std::size_t>(int32At(file, at));
    names.emplace_back(reinterpret_cast<const char*>(file.data() + at + 4), nameLength);
    at += 4 + nameLength;
    at += 4 + static_cast<std::size_t>(int32At(file, at));
  }
  // A walk that stops short of, or past, the end shows sizes that do not add up to the file.
  EXPECT_EQ(at, file.size()) << "the last record ends with the file";
  return names;
}

// One option control as QtOptionControlSet reports it, compared member by member with the
// defaulted operator==.
struct ControlState {
  std::string name;
  std::string text;
  bool checked;
  int itemIndex;
  std::vector<std::string> items;
  bool operator==(const ControlState&) const = default;
};

// Prints a state in gtest failure messages; of the items only their number is shown.
std::ostream& operator<<(std::ostream& out, const ControlState& s) {
  return out << s.name << " text \"" << s.text << "\" checked " << s.checked << " index "
             << s.itemIndex << " items " << s.items.size();
}

// The states keep the set's order, which later tests index into, such as index 3 being EditThin.
std::vector<ControlState> stateOf(TFormTabulix& form) {
  QtOptionControlSet set(form);
  std::vector<ControlState> states;
  for (std::size_t i = 0; i < set.count(); ++i) {
    const options_file::OptionControl& c = set.at(i);
    states.push_back({c.name(), c.text(), c.checked(), c.itemIndex(), c.items()});
  }
  return states;
}

// Each test gets a new temporary folder; the paths are built after it because members are
// initialised in declaration order.
class OptionsFileWindow : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  fs::path executable = fs::path(folder.path().toStdString()) / "gridwell.bin";
  fs::path optionsFile = fs::path(folder.path().toStdString()) / "gridwell.opt";
};

// A single changed field is enough for quitting to write every control's record, in the order of
// the design list, with all other controls in their designed state.
TEST_F(OptionsFileWindow, OnlyEditThinChangedStillWritesAllSeventeenAndRestoresExactlyThat) {
  auto first = windowAt(executable);
  EXPECT_EQ(first->form->optionsFile(), optionsFile);
  const std::vector<ControlState> designed = stateOf(*first->form);
  first->find<QLineEdit>("EditThin")->setText(QStringLiteral("0.3"));
  first->form->MFileQuitClick();
  ASSERT_TRUE(first->boxes.shown.empty()) << first->boxes.shown.front().text.toStdString();
  EXPECT_EQ(first->terminations, 1);

  const Bytes file = readAll(optionsFile);
  std::vector<std::string> expectedNames;
  for (const auto& design : automation::optionControls()) expectedNames.emplace_back(design.name);
  EXPECT_EQ(recordNames(file), expectedNames);

  // The same bytes as the plain controls in the state the window was left in.
  options_file::PlainControlSet plain;
  plain["EditThin"].setText("0.3");
  // These two indexes are what creating the window selects in the drop-down lists; the
  // damaged-file test shows them at -1 when creation stops early.
  plain["ComboBoxH"].setItemIndex(0);
  plain["ComboBoxV"].setItemIndex(1);
  EXPECT_EQ(file, options_file::writeOptions(plain));

  // The second window reads the file while it is created, and restoring does not set the
  // options-changed flag.
  auto second = windowAt(executable);
  EXPECT_TRUE(second->boxes.shown.empty());
  EXPECT_FALSE(second->form->optionsChanged());
  EXPECT_EQ(second->find<QLineEdit>("EditThin")->text(), "0.3");
  std::vector<ControlState> expected = designed;
  expected[3].text = "0.3";
  // Guards the index used above, so a reordered control list fails here rather than comparing the
  // wrong control.
  ASSERT_EQ(expected[3].name, "EditThin");
  EXPECT_EQ(stateOf(*second->form), expected);
}

// Each case changes the first window as the user would and says what the next one shows.
TEST_F(OptionsFileWindow, AnInstalledProgramKeepsItsOptionsInTheUsersConfigurationFolder) {
  // Per the checks below, a program under prefix/bin counts as installed only once
  // prefix/share/gridwell exists; its options then go to XDG_CONFIG_HOME/gridwell/gridwell.opt,
  // otherwise beside the program.
  const fs::path prefix = fs::path(folder.path().toStdString()) / "usr";
  const fs::path installed = prefix / "bin" / "gridwell";
  fs::create_directories(prefix / "bin");
  const fs::path config = fs::path(folder.path().toStdString()) / "config home";
  // The old value is kept to restore it at the end; isNull tells an unset variable from an empty
  // one, and only EXPECTs come between, so a failing check does not skip the restore.
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));

  EXPECT_EQ(optionsFileName(installed), prefix / "bin" / "gridwell.opt")
      << "no share/gridwell beside it: a build tree";
  fs::create_directories(prefix / "share" / "gridwell");
  EXPECT_TRUE(isInstalledProgram(installed));
  // A program outside a bin folder is not installed even with the share folder present.
  EXPECT_FALSE(isInstalledProgram(prefix / "lib" / "gridwell"));
  EXPECT_EQ(optionsFileName(installed), config / "gridwell" / "gridwell.opt");

  // The folder is made when the options are first written.
  auto window = windowAt(installed);
  window->find<QLineEdit>("EditThin")->setText(QStringLiteral("0.4"));
  window->form->MFileQuitClick();
  EXPECT_TRUE(window->boxes.shown.empty());
  EXPECT_TRUE(fs::exists(config / "gridwell" / "gridwell.opt"));
  // Nothing is written beside an installed program.
  EXPECT_FALSE(fs::exists(prefix / "bin" / "gridwell.opt"));
  if (before.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", before);
}

// Each case quits a first window, which writes the file because the change set the flag, then
// destroys it before a second window restores from that file.
TEST_F(OptionsFileWindow, WhatTheUserChangedComesBack) {
  struct Case {
    const char* what;
    std::function<void(FormFixture&)> change;
    std::function<void(FormFixture&)> check;
  };
  const Case cases[] = {
      {"typed combo value",
       [](FormFixture& f) { f.find<QComboBox>("CBXFillFactorExcel")->setEditText("0.83"); },
       [](FormFixture& f) {
         auto* combo = f.find<QComboBox>("CBXFillFactorExcel");
         EXPECT_EQ(combo->currentText(), "0.83");
         // A typed value that matches no entry leaves the combo with no current entry.
         EXPECT_EQ(combo->currentIndex(), -1);
       }},
      {"chosen combo entry",
       [](FormFixture& f) { f.find<QComboBox>("CBXWtoHFactorWord")->setCurrentIndex(4); },
       [](FormFixture& f) {
         auto* combo = f.find<QComboBox>("CBXWtoHFactorWord");
         EXPECT_EQ(combo->currentIndex(), 4);
         EXPECT_EQ(combo->currentText(), "0.50");
       }},
      {"cleared start column", [](FormFixture& f) { f.find<QLineEdit>("EditCs")->clear(); },
       [](FormFixture& f) { EXPECT_EQ(f.find<QLineEdit>("EditCs")->text(), "1"); }},
      {"drop-down entries",
       [](FormFixture& f) {
         f.find<QComboBox>("ComboBoxH")->setCurrentIndex(2);
         auto* vertical = f.find<QComboBox>("ComboBoxV");
         vertical->setCurrentIndex(0);
         // Changing ComboBoxH without activated would not set the flag, but the activated
         // ComboBoxV does, and since every control is written, ComboBoxH's index comes back too.
         emit vertical->activated(0);
       },
       [](FormFixture& f) {
         EXPECT_EQ(f.find<QComboBox>("ComboBoxH")->currentText(), "右");
         EXPECT_EQ(f.find<QComboBox>("ComboBoxV")->currentText(), "上");
       }},
      {"zoom mode", [](FormFixture& f) { f.find<TRadioGroup>("RGSizeZoomMode")->setItemIndex(1); },
       [](FormFixture& f) { EXPECT_EQ(f.find<TRadioGroup>("RGSizeZoomMode")->itemIndex(), 1); }},
      {"check boxes",
       [](FormFixture& f) {
         f.find<QCheckBox>("CBXFontSize")->click();
         f.find<QCheckBox>("CBAutoRows")->click();
       },
       [](FormFixture& f) {
         EXPECT_TRUE(f.find<QCheckBox>("CBXFontSize")->isChecked());
         EXPECT_TRUE(f.find<QCheckBox>("CBAutoRows")->isChecked());
         EXPECT_FALSE(f.find<QCheckBox>("CBAutoCols")->isChecked());
         // CBXBorderThick was not checked, so the restored window keeps the weights disabled.
         EXPECT_FALSE(f.find<QGroupBox>("GroupBoxWeights")->isEnabled());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first makes the next check prove that this case's quit wrote it.
    fs::remove(optionsFile);
    {
      auto first = windowAt(executable);
      c.change(*first);
      first->form->MFileQuitClick();
    }
    ASSERT_TRUE(fs::exists(optionsFile));
    auto second = windowAt(executable);
    EXPECT_TRUE(second->boxes.shown.empty());
    c.check(*second);
  }
}

// Typed into an editable combo box, a value that begins like one of its entries ("0" and
// "0.30") is neither completed to that entry nor stored as it.
TEST_F(OptionsFileWindow, TypedComboValuesStayAsTypedAndAreStoredSo) {
  struct Case {
    int tab;
    const char* combo;
    const char* typed;
    const char* leaveTo;
  };
  // Each typed value begins like a list entry, such as "0" and "0.30", and each field is left for
  // the other combo on its tab.
  const Case cases[] = {{0, "CBXFillFactorExcel", "0", "CBXWtoHFactorExcel"},
                        {0, "CBXWtoHFactorExcel", "2.5", "CBXFillFactorExcel"},
                        {2, "CBXFillFactorWord", "0", "CBXWtoHFactorWord"},
                        {2, "CBXWtoHFactorWord", "1", "CBXFillFactorWord"}};
  // The expected file starts from the drop-down indexes that creating the window selects.
  options_file::PlainControlSet expected;
  expected["ComboBoxH"].setItemIndex(0);
  expected["ComboBoxV"].setItemIndex(1);
  {
    auto first = windowAt(executable);
    first->form->show();
    first->form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first->form.get()));
    for (const Case& c : cases) {
      first->find<QTabWidget>("PageControl1")->setCurrentIndex(c.tab);
      QLineEdit* field = first->find<QComboBox>(c.combo)->lineEdit();
      field->setFocus(Qt::TabFocusReason);
      // Selecting all makes the typed keys replace the current text instead of adding to it.
      field->selectAll();
      QTest::keyClicks(field, QString::fromLatin1(c.typed));
      first->find<QComboBox>(c.leaveTo)->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      EXPECT_EQ(first->form->text(c.combo), c.typed) << c.combo;
      EXPECT_EQ(first->form->itemIndex(c.combo), -1) << c.combo;
      expected[c.combo].setText(c.typed);
    }
    // Every typed value is a number, so leaving the combo fields draws no beep.
    EXPECT_EQ(first->beeps, 0);
    first->form->MFileQuitClick();
  }
  // The bytes must equal a file built from the typed texts, so no value was stored as a completed
  // entry.
  EXPECT_EQ(readAll(optionsFile), options_file::writeOptions(expected));
  auto second = windowAt(executable);
  for (const Case& c : cases) {
    EXPECT_EQ(second->form->text(c.combo), c.typed) << c.combo;
    EXPECT_EQ(second->find<QComboBox>(c.combo)->currentIndex(), -1) << c.combo;
  }
}

TEST_F(OptionsFileWindow, ACheckedBorderWidthEnablesTheWidthsWhileLoading) {
  options_file::PlainControlSet saved;
  saved["CBXBorderThick"].setChecked(true);
  saved["EditMedium"].setText("0.25");
  // The file is written directly, so the window sees CBXBorderThick checked only through loading,
  // not through a click.
  options_file::saveOptionsFrom(saved, optionsFile);

  auto window = windowAt(executable);
  EXPECT_TRUE(window->boxes.shown.empty());
  EXPECT_TRUE(window->find<QCheckBox>("CBXBorderThick")->isChecked());
  EXPECT_TRUE(window->find<QGroupBox>("GroupBoxWeights")->isEnabled());
  EXPECT_TRUE(window->find<QLineEdit>("EditMedium")->isEnabled());
  EXPECT_EQ(window->find<QLineEdit>("EditMedium")->text(), "0.25");
  // Loading set CBXBorderThick and enabled the weights without counting as the user's change.
  EXPECT_FALSE(window->form->optionsChanged()) << "restoring is no change of the user's";
}

TEST_F(OptionsFileWindow, ADamagedFileIsReportedAndTheWindowOpensWithWhatWasRestored) {
  options_file::PlainControlSet saved;
  saved["EditThin"].setText("0.3");
  saved["CBAutoCols"].setChecked(true);
  saved["CBXWtoHFactorWord"].setText("1.23");
  Bytes file = options_file::writeOptions(saved);
  // A file of before the grid-lines box, damaged inside its last record, CBXWtoHFactorWord.
  const std::string lastName = "CBGridLines";
  // Erasing from four bytes before the name removes the CBGridLines record with its length field;
  // cutting six more bytes damages the end of the record before it.
  const auto last = std::search(file.begin(), file.end(), lastName.begin(), lastName.end());
  ASSERT_NE(last, file.end());
  file.erase(last - 4, file.end());
  file.resize(file.size() - 6);
  writeAll(optionsFile, file);

  auto window = windowAt(executable);
  ASSERT_EQ(window->boxes.shown.size(), 1u);
  const gw::testing::ShownBox& box = window->boxes.shown.front();
  EXPECT_EQ(box.caption, "Gridwell");
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_TRUE(box.text.contains(QString::fromStdString(optionsFile.string())))
      << box.text.toStdString();
  EXPECT_TRUE(box.text.contains("CBXWtoHFactorWord")) << box.text.toStdString();

  EXPECT_EQ(window->find<QLineEdit>("EditThin")->text(), "0.3");
  EXPECT_TRUE(window->find<QCheckBox>("CBAutoCols")->isChecked());
  // The cut record is not restored, so the combo shows 1.00 and not the saved 1.23.
  EXPECT_EQ(window->find<QComboBox>("CBXWtoHFactorWord")->currentText(), "1.00");
  EXPECT_TRUE(window->find<QCheckBox>("CBGridLines")->isChecked());
  // The remaining creation steps did not run: the flag stays as restoring left it, the labels
  // keep their first captions and the drop-down lists their empty selection.
  EXPECT_TRUE(window->form->optionsChanged());
  for (const char* label : {"LabelExcel", "LabelACAD", "LabelWord"})
    EXPECT_EQ(window->find<QLabel>(label)->text(), "") << label;
  EXPECT_EQ(window->find<QComboBox>("ComboBoxH")->currentIndex(), -1);
  EXPECT_EQ(window->find<QComboBox>("ComboBoxV")->currentIndex(), -1);

  // A file that could not be read is kept as it is on quit.
  window->form->MFileQuitClick();
  EXPECT_EQ(window->terminations, 1);
  // The quit ends the program but leaves the damaged bytes as they were.
  EXPECT_EQ(readAll(optionsFile), file);
}

TEST_F(OptionsFileWindow, AFileALinkInItsPlaceLeadsToIsNeverReplaced) {
  const fs::path folderPath = fs::path(folder.path().toStdString());
  // A link to a file that is no options file: reported as damaged, and kept on quit.
  const fs::path passwd = folderPath / "passwd";
  const Bytes accounts = {'r', 'o', 'o', 't', ':', 'x', ':', '0', ':', '0', ':', '\n'};
  writeAll(passwd, accounts);
  // The options path is a symbolic link to a file in no options format.
  fs::create_symlink(passwd, optionsFile);
  {
    auto window = windowAt(executable);
    ASSERT_EQ(window->boxes.shown.size(), 1u);
    EXPECT_TRUE(window->boxes.shown.front().text.contains("damaged"))
        << window->boxes.shown.front().text.toStdString();
    window->find<QLineEdit>("EditThin")->setText(QStringLiteral("0.3"));
    window->form->MFileQuitClick();
    // Quitting adds no second box: nothing is written through the link.
    EXPECT_EQ(window->boxes.shown.size(), 1u);
    EXPECT_EQ(window->terminations, 1);
  }
  // The link's target keeps its bytes although EditThin changed.
  EXPECT_EQ(readAll(passwd), accounts);

  // A link to a sound options file is read, but a save through it is refused, naming it.
  const fs::path real = folderPath / "real.opt";
  options_file::PlainControlSet saved;
  saved["EditRs"].setText("4");
  options_file::saveOptionsFrom(saved, real);
  const Bytes before = readAll(real);
  // Removing the path removes the link, not the file it leads to.
  fs::remove(optionsFile);
  fs::create_symlink(real, optionsFile);
  auto window = windowAt(executable);
  ASSERT_TRUE(window->boxes.shown.empty()) << window->boxes.shown.front().text.toStdString();
  EXPECT_EQ(window->find<QLineEdit>("EditRs")->text(), "4");
  window->find<QLineEdit>("EditThin")->setText(QStringLiteral("0.3"));
  window->form->MFileQuitClick();
  // Here the file was sound and a change was made, so the save is refused with a box naming the
  // symbolic link.
  ASSERT_EQ(window->boxes.shown.size(), 1u);
  EXPECT_TRUE(window->boxes.shown.front().text.contains("symbolic link"))
      << window->boxes.shown.front().text.toStdString();
  EXPECT_EQ(readAll(real), before);
  // The refusal also leaves the link in place instead of replacing it with a plain file.
  EXPECT_TRUE(fs::is_symlink(optionsFile));
}

TEST_F(OptionsFileWindow, QuittingWritesOnlyAfterAChange) {
  {
    auto window = windowAt(executable);
    window->form->MFileQuitClick();
    EXPECT_EQ(window->terminations, 1);
  }
  // An unchanged window writes nothing on quit, not even a new file.
  EXPECT_FALSE(fs::exists(optionsFile)) << "no change, no file";

  // An existing file stays as it is.
  options_file::PlainControlSet saved;
  saved["EditRs"].setText("4");
  options_file::saveOptionsFrom(saved, optionsFile);
  const Bytes untouched = readAll(optionsFile);
  // The write time shows that no rewrite happened, not even of identical bytes.
  const auto written = fs::last_write_time(optionsFile);
  {
    auto window = windowAt(executable);
    EXPECT_EQ(window->find<QLineEdit>("EditRs")->text(), "4");
    // QuitClick likewise writes nothing when no option changed.
    window->form->QuitClick();
    EXPECT_EQ(window->terminations, 1);
  }
  EXPECT_EQ(readAll(optionsFile), untouched);
  EXPECT_EQ(fs::last_write_time(optionsFile), written);

  fs::remove(optionsFile);
  {
    auto window = windowAt(executable);
    auto* thin = window->find<QLineEdit>("EditThin");
    thin->setText(QStringLiteral("0.5"));
    // Setting the old value back does not clear the flag, so the file is still written.
    thin->setText(QStringLiteral("0.0"));  // and back
    window->form->MFileQuitClick();
    EXPECT_TRUE(window->boxes.shown.empty());
  }
  ASSERT_TRUE(fs::exists(optionsFile)) << "a change and its undoing still write";
  // recordNames also checks that the records end exactly with the file.
  EXPECT_EQ(recordNames(readAll(optionsFile)).size(), 18u);
}

TEST_F(OptionsFileWindow, AnUnwritableFileOnQuitIsReportedAndTheProgramKeepsRunning) {
  const fs::path nowhere = fs::path(folder.path().toStdString()) / "missing" / "gridwell.bin";
  // The executable's folder does not exist, so the options file beside it cannot be written.
  auto window = windowAt(nowhere);
  window->find<QCheckBox>("CBXBorderColor")->click();
  window->form->MFileQuitClick();

  ASSERT_EQ(window->boxes.shown.size(), 1u);
  EXPECT_EQ(window->boxes.shown.front().icon, BoxIcon::Error);
  EXPECT_TRUE(window->boxes.shown.front().text.contains("gridwell.opt"))
      << window->boxes.shown.front().text.toStdString();
  // A failed save keeps the program running, though closing stays allowed.
  EXPECT_EQ(window->terminations, 0) << "the program keeps running";
  EXPECT_TRUE(window->form->closeAllowed());
  // Unlike the configuration folder of an installed program, the missing folder is not created.
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
}  // namespace gw::app
