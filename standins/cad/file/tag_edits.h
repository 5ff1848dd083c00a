// Changes to a record's own tags (outside application groups, before an embedded object and
// extended data, as dxf::Record::find sees them) that keep every other tag as it came: a
// value is replaced only when it differs, and a missing tag is put where the CAD program
// writes it, after the first of the given predecessors the record has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/record.h"

namespace gw::cad::file {

// The positions of the record's own tags with one of `codes`, in order.
std::vector<std::size_t> ownPositions(const dxf::Record& record, std::initializer_list<int> codes);
// Where the own tags end: at an embedded object (101), extended data (1001...) or the end.
std::size_t ownEnd(const dxf::Record& record);

// Sets the own tag with `code`, or inserts it after the first own tag whose code is in
// `after` (tried in that order), else at the end of the own tags. A tag that already holds
// the value (as a number, for numbers) is left as it is.
void putNumber(dxf::Record& record, int code, double value, std::initializer_list<int> after);
void putInteger(dxf::Record& record, int code, std::int64_t value,
                std::initializer_list<int> after);
void putBytes(dxf::Record& record, int code, std::string_view bytes,
              std::initializer_list<int> after);

// A copy of the record with its own tags only: without application groups (reactors,
// extension dictionary), extension dictionary owner (360), embedded object and extended data,
// which belong to the record copied and not to a new one.
dxf::Record ownCopy(const dxf::Record& record);

}  // namespace gw::cad::file
