// Columns and rows of the captured texts, rebuilt from their bounding boxes alone: a text
// shares the column of its predecessor in left-edge order when their boxes overlap
// horizontally, and the row of its predecessor in bottom-edge order when they overlap
// vertically.
#pragma once

#include <cstdint>
#include <functional>

#include "automation/window_port.h"
#include "cad2excel/text_records.h"

namespace gw::cad2excel {

struct TableSize {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  bool operator==(const TableSize&) const = default;
};

// Free space between a text's bottom key and its predecessor's top key, in reference text
// heights (one reference height is 1e7 × referenceHeight / |mY| key units): rounded, ties to
// even, and at least 1. Raises automation::ConversionError when the reference height is 0 or the
// quotient is no finite number.
double RowGap(std::int64_t bottomKey, std::int64_t predecessorTopKey, double referenceHeight,
              double mY);

// Texts sorted by Left: Col from 1, a new column wherever the predecessor's Right key does not
// pass the text's Left key. Reports the percentage after each text. Returns the column count.
std::int32_t AssignColumns(TACADTexts& texts, const std::function<void(int)>& progress = {});

// Texts sorted by Bottom: Row from 1, a new row wherever the predecessor's Top key does not
// pass the text's Bottom key; RowGap 1 within a row and RowGap() for the first text of a new
// row, with the Height of the lowest text as reference height. Returns the row count.
std::int32_t AssignRows(TACADTexts& texts, double mY);

// The whole stage for at least one captured text: keys from the boxes (the boxes are then
// released), columns, rows; status and gauge on the window as it goes. The texts end in
// Bottom order.
TableSize ReconstructGrid(TextCapture& capture, automation::WindowPort& port);

}  // namespace gw::cad2excel
