// Damaged options files: loading stops with an error, the records before the damaged one stay
// applied and the damaged one changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codecs/options_file/options_error.h"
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
using fixture::shortString;

// EditThin "0.3", EditMedium "0.4", ComboBoxH on "右", in this order.
std::string threeRecords() {
  // Writes a full file from a set where only these three controls differ from design, then keeps
  // the records at zero-based positions 3, 4 and 12, rebuilt with record(), so the file holds
  // exactly three records.
  PlainControlSet saved;
  saved["EditThin"].setText("0.3");
  saved["EditMedium"].setText("0.4");
  saved["ComboBoxH"].setItemIndex(2);
  auto all = records(asString(writeOptions(saved)));
  return record(all[3].name, all[3].body) + record(all[4].name, all[4].body) +
         record(all[12].name, all[12].body);
}

// Both earlier records must have taken effect, showing that a later failure does not undo them.
void expectFirstTwoApplied(const PlainControlSet& controls) {
  EXPECT_EQ(controls["EditThin"].text(), "0.3");
  EXPECT_EQ(controls["EditMedium"].text(), "0.4");
}

TEST(DamagedOptionsFile, ATruncatedLastRecordFailsWithTheEarlierRecordsApplied) {
  const std::string file = threeRecords();
  // The ComboBoxH record starts with its name length, 9, as a little-endian 32-bit value followed
  // by the name, so this finds that record's first byte.
  const std::size_t lastStart = file.rfind(le32(9) + "ComboBoxH");
  ASSERT_NE(lastStart, std::string::npos);
  struct Cut {
    const char* inside;
    std::size_t keep;
  };
  // Each prefix ends inside a different field of that record: 2 of the 4 name-length bytes, 5 of
  // the 9 name bytes, 3 of the 4 size bytes, 40 bytes into the state stream, and 2 short of the
  // 4-byte item index that ends the record.
  const Cut cuts[] = {
      {"the name length", lastStart + 2},  {"the name", lastStart + 4 + 5},
      {"the size", lastStart + 4 + 9 + 3}, {"the state stream", lastStart + 4 + 9 + 4 + 40},
      {"the item index", file.size() - 2},
  };
  for (const Cut& cut : cuts) {
    PlainControlSet controls;
    try {
      readOptions(controls, asBytes(file.substr(0, cut.keep)));
      ADD_FAILURE() << "no error for a cut inside " << cut.inside;
    } catch (const OptionsFileError& e) {
      // Records are counted from 1 in the message, so the damaged ComboBoxH record is "record 3".
      EXPECT_NE(std::string(e.what()).find("record 3"), std::string::npos) << e.what();
    }
    expectFirstTwoApplied(controls);
    // The combo box must still show no selection: nothing read from the cut record before the
    // damage is applied.
    EXPECT_EQ(controls["ComboBoxH"].itemIndex(), -1) << cut.inside;
  }
}

TEST(DamagedOptionsFile, ForeignContentFailsWithTheEarlierRecordsApplied) {
  const std::string good = threeRecords();
  // firstTwo ends where the ComboBoxH record begins, so each case appends its own third record
  // after two good ones.
  const std::string firstTwo = good.substr(0, good.rfind(le32(9) + "ComboBoxH"));
  // Builds a TEdit state stream for EditThick: the TPF0 signature, class and component names as
  // short strings, the given properties, and two zero bytes closing it.
  auto edit = [](std::string properties) {
    return "TPF0" + shortString("TEdit") + shortString("EditThick") + properties +
           std::string(2, '\0');
  };
  struct Case {
    const char* what;
    std::string last;
  };
  // The cases include a property TEdit lacks (Checked), and a Text given the bare true tag 9. Some
  // set the size or name-length field by hand, negative or past the end. A stream cut to 20 bytes
  // is wrapped as a whole record, so it ends inside its record. ComboBoxV lacks the 4-byte item
  // index after its stream.
  const Case cases[] = {
      {"no TPF0", record("EditThick", "PK\x03\x04 zipped")},
      {"a property the control does not have",
       record("EditThick", edit(shortString("Text") +
                                "\x06\x01"
                                "5" +
                                shortString("Checked") + "\x09"))},
      {"a value of another kind", record("EditThick", edit(shortString("Text") + "\x09"))},
      {"a negative size", le32(9) + "EditThick" + le32(-4) + edit("")},
      {"a negative name length", le32(-9) + "EditThick" + le32(0)},
      {"a size beyond the end", le32(9) + "EditThick" + le32(1000) + edit("")},
      {"a name length beyond the end", le32(0x7FFFFFFF) + "EditThick"},
      {"a stream longer than its record", record("EditThick", edit("").substr(0, 20))},
      {"a combo box without its item index",
       record("ComboBoxV",
              "TPF0" + shortString("TComboBox") + shortString("ComboBoxV") + std::string(2, '\0'))},
  };
  for (const Case& c : cases) {
    PlainControlSet controls;
    EXPECT_THROW(readOptions(controls, asBytes(firstTwo + c.last)), OptionsFileError) << c.what;
    expectFirstTwoApplied(controls);
    // "0.20" is the text a fresh EditThick holds, so the damaged record changed nothing.
    EXPECT_EQ(controls["EditThick"].text(), "0.20") << c.what;
  }
}

TEST(DamagedOptionsFile, TheErrorNamesTheRecordAndThePropertyReadably) {
  const std::pair<std::string, std::string> cases[] = {
      {"Caption", "record 1 ('EditCs'): property 'Caption' does not exist on TEdit"},
      // A NUL byte would end the message where a terminal or a C string shows it.
      {std::string("Cap\0tion", 8),
       "record 1 ('EditCs'): property 'Cap\\x00tion' does not exist on TEdit"},
  };
  for (const auto& [property, message] : cases) {
    // The stream gives TEdit the case's property name with a short text value, so only the name is
    // wrong; a NUL inside it reaches the message as \x00.
    std::string file =
        record("EditCs", "TPF0" + shortString("TEdit") + shortString("EditCs") +
                             shortString(property) + "\x06\x01" + "x" + std::string(2, '\0'));
    PlainControlSet controls;
    try {
      readOptions(controls, asBytes(file));
      ADD_FAILURE() << "no error";
    } catch (const OptionsFileError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// A record larger than a control's may be, or a list longer than the window shows, is refused
// with the control named, before the list is built; the lists the window may hold are read.
TEST(DamagedOptionsFile, OversizedRecordsAreRefusedNamingTheControl) {
  // Makes count distinct entries "0", "1", ... so the lists compared below differ in every
  // position.
  auto entries = [](std::size_t count) {
    std::vector<std::string> items;
    for (std::size_t k = 0; k < count; ++k) items.push_back(std::to_string(k));
    return items;
  };
  struct Case {
    const char* what;
    const char* control;
    std::function<void(PlainControlSet&)> set;
    // The message is checked by its start and end only. The byte count of the 70,000-character
    // record also includes the rest of its stream, so only its first digits, 70, are fixed.
    std::string begins;  // the error's text
    std::string ends;
  };
  const Case cases[] = {
      {"a radio group of one entry too many", "RGSizeZoomMode",
       [&](PlainControlSet& c) { c["RGSizeZoomMode"].setItems(entries(kMaxStoredItems + 1)); },
       "record 1 ('RGSizeZoomMode'): ", "property Items.Strings holds more than 256 entries"},
      {"an edit field of 70,000 characters", "EditThick",
       [](PlainControlSet& c) { c["EditThick"].setText(std::string(70000, '7')); },
       "record 1 ('EditThick'): the record holds 70",
       " bytes, more than the 65536 bytes an option control's record may hold"},
  };
  for (const Case& c : cases) {
    PlainControlSet saved;
    c.set(saved);
    std::string file;
    // Only that control's record is kept, so the message calls it record 1 and no other record is
    // read.
    for (const auto& r : records(asString(writeOptions(saved))))
      if (r.name == c.control) file = record(r.name, r.body);
    PlainControlSet controls;
    // A fresh set is the reference: after the refusal, the control's items and text must equal
    // their design values.
    const PlainControlSet untouched;
    try {
      readOptions(controls, asBytes(file));
      ADD_FAILURE() << "no error for " << c.what;
    } catch (const OptionsFileError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what.starts_with(c.begins) && what.ends_with(c.ends)) << what;
    }
    EXPECT_EQ(controls[c.control].items(), untouched[c.control].items()) << c.what;
    EXPECT_EQ(controls[c.control].text(), untouched[c.control].text()) << c.what;
  }

  // A list of exactly kMaxStoredItems entries, one fewer than the refused case, is read in full.
  PlainControlSet saved;
  saved["RGSizeZoomMode"].setItems(entries(kMaxStoredItems));
  PlainControlSet controls;
  readOptions(controls, writeOptions(saved));
  EXPECT_EQ(controls["RGSizeZoomMode"].items(), entries(kMaxStoredItems));
}

}  // namespace
}  // namespace gw::options_file
