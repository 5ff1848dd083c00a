/*
 * Checks that numberOption and integerOption read a control's text from a RecordingPort and
 * convert it, and that any text they cannot convert raises ConversionError with a message quoting
 * the text and naming the control.
 */
#include "automation/option_values.h"

#include <gtest/gtest.h>

#include "automation/conversion_error.h"
#include "tests/support/recording_port.h"

namespace gw::automation {
namespace {

// These are the values the port supplies for controls whose text the test has not set.
TEST(OptionValues, DesignValuesReadAsNumbers) {
  gw::testing::RecordingPort port;
  EXPECT_DOUBLE_EQ(numberOption(port, "EditThin"), 0.0);
  EXPECT_DOUBLE_EQ(numberOption(port, "EditThick"), 0.2);
  EXPECT_DOUBLE_EQ(numberOption(port, "CBXFillFactorExcel"), 0.8);
  EXPECT_EQ(integerOption(port, "EditCs"), 1);
}

TEST(OptionValues, TextsThatAreNoNumberRaiseNamingTheControl) {
  gw::testing::RecordingPort port;
  // A comma as decimal separator and trailing letters are rejected, as is empty text.
  for (const char* bad : {"", "abc", "1,5", "0.5x"}) {
    port.texts["EditMedium"] = bad;
    EXPECT_THROW(numberOption(port, "EditMedium"), ConversionError) << bad;
  }
  port.texts["EditMedium"] = "abc";
  try {
    numberOption(port, "EditMedium");
    ADD_FAILURE() << "no error for a text that is no number";
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc'不是有效的数值（EditMedium）");
  }
  // Whole numbers reject blank text, fractions, a value too large for the result and a doubled
  // sign.
  for (const char* bad : {"", " ", "1.5", "x", "99999999999", "+-1"}) {
    port.texts["EditRs"] = bad;
    EXPECT_THROW(integerOption(port, "EditRs"), ConversionError) << bad;
  }
  port.texts["EditRs"] = "1.5";
  try {
    integerOption(port, "EditRs");
    ADD_FAILURE() << "no error for a text that is no whole number";
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1.5'不是有效的整数（EditRs）");
  }
  // Surrounding spaces and one leading sign are accepted, although a lone space is not.
  for (auto [text, value] : {std::pair{" 7", 7}, {"+3", 3}, {"-2 ", -2}}) {
    port.texts["EditRs"] = text;
    EXPECT_EQ(integerOption(port, "EditRs"), value) << text;
  }
}

}  // namespace
}  // namespace gw::automation
