/*
 * Pins down how Variant converts between doubles, 16- and 32-bit integers, texts and booleans, and
 * how SafeArray keeps its bounds, element kinds and copies. Every failed conversion is expected to
 * raise AutomationError, and one test checks the exact wording of that error.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "platform/text.h"

namespace gw {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and -1.5 gives -2. Values just off
// the half, 2.4999 and 2.5001, round to the nearest whole number as usual.
TEST(VariantConversion, DoubleToIntegerRoundsHalfToEven) {
  struct Case {
    double in;
    std::int32_t out;
  };
  for (Case c : {Case{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {3.5, 4},
                 {-0.5, 0},
                 {-1.5, -2},
                 {10.5, 10},
                 {11.5, 12},
                 {2.4999, 2},
                 {2.5001, 3}}) {
    // The streamed input names the failing case in the test output.
    EXPECT_EQ(Variant(c.in).toInt32(), c.out) << c.in;
    EXPECT_EQ(Variant(c.in).toInt16(), c.out) << c.in;
  }
}

// 40000 is above the int16 maximum of 32767, and 3e9 is above the int32 maximum of 2147483647.
TEST(VariantConversion, IntegerOverflowRaises) {
  EXPECT_THROW(Variant(40000.0).toInt16(), AutomationError);
  EXPECT_THROW(Variant(3e9).toInt32(), AutomationError);
  // -32768 is exactly the int16 minimum, so the range check includes its bounds.
  EXPECT_EQ(Variant(std::int32_t{-32768}).toInt16(), -32768);
}

// Blanks around the number, an explicit sign, an exponent and a leading dot are all accepted.
TEST(VariantConversion, TextsToNumbers) {
  EXPECT_DOUBLE_EQ(Variant(u" 12.5 ").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Variant(u"+1e3").toDouble(), 1000.0);
  EXPECT_DOUBLE_EQ(Variant(u"-.5").toDouble(), -0.5);
  // The text is read as the number 2.5 and then rounded half to even, giving 2.
  EXPECT_EQ(Variant(u"2.5").toInt32(), 2);
  // Rejected: empty or blank text, a comma as decimal mark, trailing letters, two signs, hex, nan,
  // inf and a CJK character.
  for (const char16_t* bad :
       {u"", u"  ", u"abc", u"1,5", u"1.5x", u"+-1", u"0x10", u"nan", u"inf", u"中"}) {
    EXPECT_THROW(Variant(bad).toDouble(), AutomationError) << Variant(bad).toUtf8();
  }
}

TEST(VariantConversion, FailedConversionNamesValueAndTarget) {
  try {
    Variant(u"abc").toDouble();
    FAIL();
  } catch (const AutomationError& e) {
    // The message gives the source kind, the quoted value and the target kind.
    EXPECT_STREQ(e.what(), "Type mismatch: cannot convert String(\"abc\") to Double");
  }
}

TEST(VariantConversion, BooleansAsThePlatformHasThem) {
  // True is -1 as an integer and "True" as text. Text converts only from known words and digits,
  // and any nonzero integer, such as -1, is true.
  EXPECT_EQ(Variant(true).toInt32(), -1);
  EXPECT_EQ(Variant(true).toString(), u"True");
  EXPECT_EQ(Variant(false).toString(), u"False");
  EXPECT_TRUE(Variant(u"true").toBool());
  EXPECT_FALSE(Variant(u"0").toBool());
  EXPECT_TRUE(Variant(std::int16_t{-1}).toBool());
  EXPECT_THROW(Variant(u"maybe").toBool(), AutomationError);
}

TEST(VariantConversion, NumbersToShortestText) {
  EXPECT_EQ(Variant(0.1).toString(), u"0.1");
  // 2.0 is written without a trailing ".0", and an empty Variant writes empty text.
  EXPECT_EQ(Variant(2.0).toString(), u"2");
  EXPECT_EQ(Variant(-2.5).toString(), u"-2.5");
  EXPECT_EQ(Variant(std::int32_t{23}).toString(), u"23");
  EXPECT_EQ(Variant().toString(), u"");
  EXPECT_EQ(Variant("16.2s (LMS Tech)").toString(), u"16.2s (LMS Tech)");
  // The UTF-8 text of every value is its text, numbers written straight as ASCII included.
  for (const Variant& v : {Variant(0.1), Variant(-2.5e-300), Variant(std::int32_t{-2147483647 - 1}),
                           Variant(std::int16_t{-7}), Variant(true), Variant(),
                           Variant("16.2s \xC2\xB1 0.1 \xE2\x82\xAC")})
    EXPECT_EQ(v.toUtf8(), utf16ToUtf8(v.toString())) << v.describe();
  // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(Variant(std::int32_t{-2147483647 - 1}).toUtf8(), "-2147483648");
}

TEST(VariantConversion, NonValuesRaise) {
  // Omitted, arrays, numbers asked for objects, an empty ObjectRef, and a member read on a number
  // all raise instead of converting.
  EXPECT_THROW(Variant(Omitted).toDouble(), AutomationError);
  EXPECT_THROW(Variant(makePoint(1, 2)).toString(), AutomationError);
  EXPECT_THROW(Variant(2.0).toObject(), AutomationError);
  EXPECT_THROW(Variant(ObjectRef{}).toObject(), AutomationError);
  EXPECT_THROW(Variant(2.0).get("Count"), AutomationError);
}

TEST(SafeArrayTest, BoundsAndElementKinds) {
  // Three coordinates give bounds 0 to 2, and at() raises outside that range on either side.
  SafeArray p = makePoint(1.5, -2, 0);
  EXPECT_EQ(p.lowerBound(), 0);
  EXPECT_EQ(p.upperBound(), 2);
  EXPECT_EQ(p.at(1), Variant(-2.0));
  EXPECT_THROW(p.at(3), AutomationError);
  EXPECT_THROW(p.at(-1), AutomationError);
  p.set(2, Variant(std::int32_t{7}));  // stored converted to the element kind
  // The int32 7 that was set reads back as the double 7.0.
  EXPECT_EQ(p.at(2), Variant(7.0));

  // With lower bound 1, two elements span 1 to 2, so at(1) is the first element, -4.
  SafeArray codes = SafeArray::ofInt16({-4, 0}, 1);
  EXPECT_EQ(codes.at(1), Variant(std::int16_t{-4}));
  EXPECT_EQ(codes.upperBound(), 2);
  // 1e6 does not fit an int16 element, so the set raises.
  EXPECT_THROW(codes.set(2, Variant(1e6)), AutomationError);

  SafeArray mixed = SafeArray::ofVariants({Variant(u"<Or"), Variant(2.0)});
  EXPECT_THROW(mixed.toDoubles(), AutomationError);  // "<Or" is no number
}

// Copying a Variant copies its array, so writing through b leaves a's first element at 1.0.
TEST(SafeArrayTest, CopiesAreIndependentValues) {
  Variant a(makePoint(1, 2, 3));
  Variant b = a;
  b.array().set(0, 9.0);
  EXPECT_EQ(a.array().at(0), Variant(1.0));
  EXPECT_EQ(b.array().at(0), Variant(9.0));
}

}  // namespace
}  // namespace gw
