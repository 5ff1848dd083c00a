// The kind of value a group code carries, at the edges of its ranges and outside them.
#include <gtest/gtest.h>

#include "standins/cad/dxf/group_code.h"

namespace dxf = gw::cad::dxf;

namespace {

TEST(GroupCode, KindsAtTheEdgesOfTheirRanges) {
  using K = dxf::ValueKind;
  struct Case {
    int code;
    K kind;
  } cases[] = {
      {-1, K::String},  {0, K::String},    {4, K::String},    {5, K::Handle},      {9, K::String},
      {10, K::Double},  {59, K::Double},   {60, K::Int16},    {79, K::Int16},      {80, K::String},
      {89, K::String},  {90, K::Int32},    {102, K::String},  {105, K::Handle},    {160, K::Int64},
      {290, K::Bool},   {310, K::Binary},  {330, K::Handle},  {481, K::Handle},    {482, K::String},
      {999, K::String}, {1004, K::Binary}, {1005, K::Handle}, {1059, K::Double},   {1060, K::Int16},
      {1070, K::Int16}, {1071, K::Int32},  {1072, K::String}, {100000, K::String},
  };
  for (const Case& c : cases) EXPECT_EQ(dxf::kindOf(c.code), c.kind) << c.code;
}

}  // namespace
