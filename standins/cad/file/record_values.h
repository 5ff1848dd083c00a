// The values of a record's own tags as numbers and points, with the error a damaged file
// gets when a number tag holds something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "standins/cad/dxf/record.h"
#include "standins/cad/geometry.h"

namespace gw::cad::file {

class RecordValues {
 public:
  // `source` names the file in errors; both must outlive this reader.
  RecordValues(const dxf::Record& record, std::string_view source)
      : record_(record), source_(source) {}

  // Nothing when the record has no such tag; DxfError when the tag holds no number.
  std::optional<double> number(int code) const;
  double number(int code, double fallback) const { return number(code).value_or(fallback); }
  std::optional<std::int64_t> integer(int code) const;
  std::int64_t integer(int code, std::int64_t fallback) const {
    return integer(code).value_or(fallback);
  }
  // A tag of the record read as a number.
  double number(const dxf::Tag& tag) const;
  // The point of codes x, x + 10, x + 20 (10/20/30, 11/21/31, ...); a missing z is 0.
  std::optional<Point3> point(int xCode) const;

 private:
  [[noreturn]] void fail(const dxf::Tag& tag, std::string_view expected) const;

  const dxf::Record& record_;
  std::string_view source_;
};

}  // namespace gw::cad::file
