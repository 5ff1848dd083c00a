// The sort that puts the captured texts in left-edge or bottom-edge order.
#pragma once

#include <cstdint>

#include "cad2excel/text_records.h"

namespace gw::cad2excel {

// The grid key a sort orders by.
using GridKeyField = std::int64_t TACADTextitem::*;

// Quicksort of entries lo..hi (inclusive) by `key`, ascending, moving whole records. The pivot
// is the key of the middle entry (lo + hi) div 2; the two scans stop at keys not less and not
// greater than it and exchange. It is not stable: texts with equal keys end in the order this
// procedure gives their input order, and the column and row passes depend on that order.
void QuickSortTexts(TACADTexts& texts, std::int64_t lo, std::int64_t hi, GridKeyField key);

// The whole array, ascending by Left or by Bottom.
void SortTextsByLeft(TACADTexts& texts);
void SortTextsByBottom(TACADTexts& texts);

}  // namespace gw::cad2excel
