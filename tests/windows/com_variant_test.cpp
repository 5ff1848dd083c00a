// Automation values across COM: our Variant into a VARIANT and back, and the VARIANTs that other
// programs send, which hold kinds we do not have.
#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "platform/com/com_variant.h"

namespace gw::com {
namespace {

// One round-trip case: the name becomes the test's suffix, the value goes in, and kind is the
// VARTYPE it must take.
struct RoundTrip {
  const char* name;
  Variant value;
  VARTYPE kind;
};

class VariantRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(VariantRoundTrip, KeepsKindAndValue) {
  ComVariant com(GetParam().value);
  EXPECT_EQ((*com).vt, GetParam().kind);
  // The type is compared on its own, so a value that comes back as another kind fails even if it
  // compares equal.
  const Variant back = fromComVariant(*com);
  EXPECT_EQ(back.type(), GetParam().value.type()) << back.describe();
  EXPECT_EQ(back, GetParam().value) << back.describe();
}

// The arrays keep their lower bounds of 1, -2 and 0. The nested case holds an array inside a
// variant array.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantRoundTrip,
    ::testing::Values(
        RoundTrip{"Empty", Variant(), VT_EMPTY}, RoundTrip{"Omitted", Variant(Omitted), VT_ERROR},
        RoundTrip{"True", Variant(true), VT_BOOL}, RoundTrip{"False", Variant(false), VT_BOOL},
        RoundTrip{"Int16", Variant(std::int16_t{-7}), VT_I2},
        RoundTrip{"Int32", Variant(std::int32_t{2147483647}), VT_I4},
        RoundTrip{"Double", Variant(-0.1), VT_R8}, RoundTrip{"EmptyText", Variant(u""), VT_BSTR},
        RoundTrip{"ChineseAndSuperscript", Variant(u"中文 m² \U0001F600"), VT_BSTR},
        RoundTrip{"DoublesFromOne", Variant(SafeArray::ofDoubles({1.5, 2.5, 3.5}, 1)),
                  VT_ARRAY | VT_R8},
        RoundTrip{"Int16FromMinusTwo", Variant(SafeArray::ofInt16({10, 20}, -2)), VT_ARRAY | VT_I2},
        RoundTrip{"EmptyArray", Variant(SafeArray::ofDoubles({}, 0)), VT_ARRAY | VT_R8},
        RoundTrip{
            "NestedVariants",
            Variant(SafeArray::ofVariants({Variant(std::int16_t{0}), Variant(u"text"), Variant(),
                                           Variant(SafeArray::ofDoubles({1, 2, 3}, 0))},
                                          1)),
            VT_ARRAY | VT_VARIANT}),
    [](const auto& param) { return std::string(param.param.name); });

// DISP_E_PARAMNOTFOUND comes back as Omitted. The other error codes become text values, as the two
// expected here show.
TEST(VariantFromCom, OmittedIsParamNotFoundAndOtherErrorsAreCellErrorTexts) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  EXPECT_TRUE(fromComVariant(v).isOmitted());
  v.scode = static_cast<SCODE>(0x800A07FA);
  EXPECT_EQ(fromComVariant(v), Variant(u"#N/A"));
  v.scode = static_cast<SCODE>(0x800A07D7);
  EXPECT_EQ(fromComVariant(v), Variant(u"#DIV/0!"));
}

// Unsigned bytes and 64-bit integers that fit become Long, while a VT_UI4 of 4000000000 does not
// fit and becomes Double. Singles become Double even when they are whole, and a date becomes its
// serial number as a Double.
TEST(VariantFromCom, NumbersOfOtherKindsBecomeLongOrDouble) {
  struct Case {
    VARTYPE kind;
    double value;
    Variant expected;
  };
  const Case cases[] = {
      {VT_UI1, 200, Variant(std::int32_t{200})},
      {VT_UI4, 4000000000.0, Variant(4000000000.0)},  // beyond a Long
      {VT_R4, 2.5, Variant(2.5)},
      {VT_R4, 3.0, Variant(3.0)},  // a single stays a fraction kind
      {VT_I8, -5, Variant(std::int32_t{-5})},
      {VT_DATE, 45000.25, Variant(45000.25)},
  };
  for (const Case& c : cases) {
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_R8;
    source.dblVal = c.value;
    // Each source is converted in place from a double, so fromComVariant sees a genuine VARIANT of
    // that kind.
    ASSERT_EQ(VariantChangeType(&source, &source, 0, c.kind), S_OK) << c.kind;
    const Variant got = fromComVariant(source);
    EXPECT_EQ(got.type(), c.expected.type()) << c.kind << " " << got.describe();
    EXPECT_EQ(got, c.expected) << c.kind << " " << got.describe();
  }
}

TEST(VariantFromCom, NullIsEmptyAndByReferenceIsFollowed) {
  VARIANT null;
  VariantInit(&null);
  null.vt = VT_NULL;
  // VT_NULL comes in as an empty value.
  EXPECT_TRUE(fromComVariant(null).isEmpty());

  double target = 7.25;
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_BYREF | VT_R8;
  byRef.pdblVal = &target;
  EXPECT_EQ(fromComVariant(byRef), Variant(7.25));

  ComVariant inner(Variant(u"inner"));
  VARIANT byRefVariant;
  VariantInit(&byRefVariant);
  byRefVariant.vt = VT_BYREF | VT_VARIANT;
  // The VARIANT only borrows inner's storage, so it is never cleared here; inner frees it.
  byRefVariant.pvarVal = inner.get();
  EXPECT_EQ(fromComVariant(byRefVariant), Variant(u"inner"));
}

TEST(VariantFromCom, ArraysOfOtherElementKindsKeepTheirLowerBound) {
  // A vector of two strings with a lower bound of 1, so the elements sit at indexes 1 and 2.
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 1, 2);
  ASSERT_NE(texts, nullptr);
  LONG index = 1;
  BSTR first = SysAllocString(L"一");
  BSTR second = SysAllocString(L"two");
  SafeArrayPutElement(texts, &index, first);
  index = 2;
  SafeArrayPutElement(texts, &index, second);
  // SafeArrayPutElement copies a BSTR into the array, so the originals can be freed right away.
  SysFreeString(first);
  SysFreeString(second);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = texts;
  const Variant got = fromComVariant(v);
  // The array is freed before the checks, so the asserted values must be copies held by the
  // converted Variant.
  VariantClear(&v);
  ASSERT_TRUE(got.isArray());
  EXPECT_EQ(got.array().lowerBound(), 1);
  EXPECT_EQ(got.array().at(1), Variant(u"一"));
  EXPECT_EQ(got.array().at(2), Variant(u"two"));
}

TEST(VariantFromCom, AnArrayOfDecimalsGivesTheirValues) {
  SAFEARRAY* decimals = SafeArrayCreateVector(VT_DECIMAL, 0, 2);
  ASSERT_NE(decimals, nullptr);
  DECIMAL value{};
  for (LONG i = 0; i < 2; ++i) {
    // Each element is made from a double, so it is expected to come back as that same double.
    ASSERT_EQ(VarDecFromR8(i == 0 ? 2.5 : -1e6, &value), S_OK);
    SafeArrayPutElement(decimals, &i, &value);
  }
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_DECIMAL;
  v.parray = decimals;
  const Variant got = fromComVariant(v);
  VariantClear(&v);
  ASSERT_TRUE(got.isArray());
  EXPECT_EQ(got.array().at(0), Variant(2.5));
  EXPECT_EQ(got.array().at(1), Variant(-1e6));
}

TEST(VariantFromCom, ATwoDimensionalArrayIsRefusedWithAReason) {
  // Each bound is an element count and then a lower bound: 2 × 3 elements, both starting at 1.
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_VARIANT;
  v.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
  ASSERT_NE(v.parray, nullptr);
  try {
    fromComVariant(v);
    ADD_FAILURE() << "a two-dimensional array was taken";
  } catch (const AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("2 dimensions"), std::string::npos) << e.what();
  }
  // Cleared after the try, so the array is freed whether or not the conversion throws.
  VariantClear(&v);
}

}  // namespace
}  // namespace gw::com
