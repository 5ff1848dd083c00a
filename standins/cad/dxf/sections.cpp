/*
 * Finds header variables, tables, table records and blocks by name, ignoring ASCII case. One
 * template, findByName, runs a linear search over any vector, using a function that gives an
 * item's name. It returns a pointer into the vector or null; the const and non-const finds differ
 * only in the pointer type they return. Header::set reuses find to replace a variable's values or
 * to append a new variable.
 */
#include "standins/cad/dxf/sections.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace gw::cad::dxf {

namespace {

template <typename Range, typename Key>
auto findByName(Range& range, std::string_view name, Key key) {
  // The first match wins: of two items whose names differ only in case, the earlier one is
  // returned.
  auto it = std::find_if(range.begin(), range.end(),
                         [&](const auto& item) { return sameName(key(item), name); });
  // The pointer points into the vector and no longer holds once the vector grows, as it does when
  // Header::set appends.
  return it == range.end() ? nullptr : &*it;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  return equalIgnoringAsciiCase(a, b);
}

const Tag* HeaderVariable::value(int code) const {
  for (const Tag& t : values) {
    // The first value tag with the code is returned. For a point variable holding 10, 20 and 30,
    // value(20) gives its y.
    if (t.code() == code) return &t;
  }
  return nullptr;
}

Tag* HeaderVariable::value(int code) {
  for (Tag& t : values) {
    if (t.code() == code) return &t;
  }
  return nullptr;
}

const HeaderVariable* Header::find(std::string_view name) const {
  return findByName(variables, name, [](const HeaderVariable& v) { return v.varName(); });
}

HeaderVariable* Header::find(std::string_view name) {
  return findByName(variables, name, [](const HeaderVariable& v) { return v.varName(); });
}

HeaderVariable& Header::set(std::string_view name, std::vector<Tag> values) {
  // An existing variable keeps its name tag as read; all of its old values are replaced by the new
  // ones.
  if (HeaderVariable* v = find(name)) {
    v->values = std::move(values);
    return *v;
  }
  // The name is written with the caller's case, and the variable goes after every other one.
  variables.push_back(HeaderVariable{Tag(9, name), std::move(values)});
  return variables.back();
}

const Record* Table::find(std::string_view recordName) const {
  return findByName(records, recordName, [](const Record& r) { return r.name(); });
}

Record* Table::find(std::string_view recordName) {
  return findByName(records, recordName, [](const Record& r) { return r.name(); });
}

const Table* Tables::find(std::string_view tableName) const {
  return findByName(tables, tableName, [](const Table& t) { return t.name(); });
}

Table* Tables::find(std::string_view tableName) {
  return findByName(tables, tableName, [](const Table& t) { return t.name(); });
}

const Block* Blocks::find(std::string_view blockName) const {
  return findByName(blocks, blockName, [](const Block& b) { return b.name(); });
}

Block* Blocks::find(std::string_view blockName) {
  return findByName(blocks, blockName, [](const Block& b) { return b.name(); });
}

}  // namespace gw::cad::dxf
