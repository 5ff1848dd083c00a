/*
 * Maps each group code to the kind of value it carries and, for integer kinds, to the width the
 * value is padded to. kCodeRanges lists the defined ranges. At compile time these are expanded
 * into kKindByCode, which has one entry per code from 0 to 1071. kindOf reads that array directly,
 * and integerWidthOf is built on kindOf.
 */
#include "standins/cad/dxf/group_code.h"

#include <array>

namespace gw::cad::dxf {

namespace {

struct CodeRange {
  int first;
  int last;
  ValueKind kind;
};

// The ranges are in ascending order and none overlap. A gap, such as 80..89 or 482..998, keeps the
// String it was filled with.
constexpr std::array<CodeRange, 36> kCodeRanges{{
    {0, 4, ValueKind::String},       {5, 5, ValueKind::Handle},
    {6, 9, ValueKind::String},       {10, 59, ValueKind::Double},
    {60, 79, ValueKind::Int16},      {90, 99, ValueKind::Int32},
    {100, 102, ValueKind::String},   {105, 105, ValueKind::Handle},
    {110, 149, ValueKind::Double},   {160, 169, ValueKind::Int64},
    {170, 179, ValueKind::Int16},    {210, 239, ValueKind::Double},
    {270, 289, ValueKind::Int16},    {290, 299, ValueKind::Bool},
    {300, 309, ValueKind::String},   {310, 319, ValueKind::Binary},
    {320, 369, ValueKind::Handle},   {370, 389, ValueKind::Int16},
    {390, 399, ValueKind::Handle},   {400, 409, ValueKind::Int16},
    {410, 419, ValueKind::String},   {420, 429, ValueKind::Int32},
    {430, 439, ValueKind::String},   {440, 449, ValueKind::Int32},
    {450, 459, ValueKind::Int32},    {460, 469, ValueKind::Double},
    {470, 479, ValueKind::String},   {480, 481, ValueKind::Handle},
    {999, 999, ValueKind::String},   {1000, 1003, ValueKind::String},
    {1004, 1004, ValueKind::Binary}, {1005, 1005, ValueKind::Handle},
    {1006, 1009, ValueKind::String}, {1010, 1059, ValueKind::Double},
    {1060, 1070, ValueKind::Int16},  {1071, 1071, ValueKind::Int32},
}};

// The kind of every code from 0 to 1071, looked up directly: every tag read or written asks.
constexpr auto kKindByCode = [] {
  std::array<ValueKind, kHighestGroupCode + 1> kinds{};
  kinds.fill(ValueKind::String);
  for (const CodeRange& r : kCodeRanges) {
    for (int code = r.first; code <= r.last; ++code) kinds[static_cast<std::size_t>(code)] = r.kind;
  }
  return kinds;
}();

}  // namespace

ValueKind kindOf(int code) {
  // This check comes first because the array only has entries for 0..1071, so -1 and 2000 both
  // read as String.
  if (code < kLowestGroupCode || code > kHighestGroupCode) return ValueKind::String;
  return kKindByCode[static_cast<std::size_t>(code)];
}

// For example, 66 is Int16, so its width is 6 and a 1 is written as five spaces and then 1. Code
// 90 is Int32, so 9; code 10 is Double, so 0.
int integerWidthOf(int code) {
  switch (kindOf(code)) {
    case ValueKind::Int16:
    case ValueKind::Bool:
      return 6;
    case ValueKind::Int32:
      return 9;
    default:
      return 0;
  }
}

}  // namespace gw::cad::dxf
