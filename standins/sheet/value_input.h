// How a value written to a cell becomes what the cell stores.
#pragma once

#include <string_view>

#include "platform/variant.h"
#include "standins/sheet/cell.h"

namespace gw::sheet {

// A text typed or written into a cell, read the way the spreadsheet program reads an entry:
//  - ""                               → the cell becomes empty;
//  - a leading apostrophe             → the rest, kept as text ("'001" stays "001");
//  - a plain decimal number: optional sign, digits with at most one ".", optional exponent
//    ("12.5", "-3", "+4", ".5", "1e3", "001")  → that number (so "001" becomes 1);
//  - TRUE or FALSE in any case        → the boolean;
//  - anything else, including blanks around a number, thousands separators, "%", currency
//    signs and formulas ("=A1")       → the text as written.
CellValue valueFromEntry(std::u16string_view text);

// A value written through automation (Value, Value2, Cells(r, c) = …). Texts follow
// valueFromEntry; numbers and booleans are stored as they are; Empty clears. Objects, arrays
// and non-finite numbers raise AutomationError.
CellValue valueFromVariant(const Variant& value);

// A value written into a cell of the number format `numberFormat`: as valueFromVariant, except
// that a cell formatted as text ("@") keeps a written text as it is ("007" stays "007"), as the
// spreadsheet program does with what is typed into it.
CellValue valueForCell(const Variant& value, std::u16string_view numberFormat);

// What Value reads back: Empty, Double, Boolean or String (errors as their text).
Variant variantFromValue(const CellValue& value);

}  // namespace gw::sheet
