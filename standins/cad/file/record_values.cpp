/*
 * Reads a record's tags as numbers, integers and points, and turns a tag that does not parse into
 * a DxfError. The error names the record and group code. A missing tag is an empty optional, never
 * an error.
 */
#include "standins/cad/file/record_values.h"

#include <cmath>
#include <string>

#include "standins/cad/dxf/dxf_error.h"

namespace gw::cad::file {

std::optional<double> RecordValues::number(int code) const {
  const dxf::Tag* t = record_.find(code);
  if (t == nullptr) return std::nullopt;
  return number(*t);
}

double RecordValues::number(const dxf::Tag& tag) const {
  std::optional<double> v = tag.toDouble();
  // Infinity and NaN are rejected as well, so callers get only finite values.
  if (!v || !std::isfinite(*v)) fail(tag, "a number");
  return *v;
}

std::optional<std::int64_t> RecordValues::integer(int code) const {
  const dxf::Tag* t = record_.find(code);
  if (t == nullptr) return std::nullopt;
  std::optional<std::int64_t> v = t->toInteger();
  if (!v) fail(*t, "an integer");
  return v;
}

std::optional<Point3> RecordValues::point(int xCode) const {
  std::optional<double> x = number(xCode);
  std::optional<double> y = number(xCode + 10);
  // x and y must both be present. A missing z reads as 0, but a malformed one still throws.
  if (!x || !y) return std::nullopt;
  return Point3{*x, *y, number(xCode + 20, 0.0)};
}

void RecordValues::fail(const dxf::Tag& tag, std::string_view expected) const {
  std::string where(record_.type());
  // The handle is added only when the record has one, giving e.g. "CIRCLE 2A: group code 40 should
  // hold a number, not ...".
  if (!record_.handle().empty()) where.append(" ").append(record_.handle());
  throw dxf::DxfError(source_, 0,
                      where + ": group code " + std::to_string(tag.code()) + " should hold " +
                          std::string(expected) + ", not " + dxf::quoteForMessage(tag.value()));
}

}  // namespace gw::cad::file
