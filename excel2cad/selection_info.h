// The metrics of the range selected in the running spreadsheet.
#pragma once

#include "excel2cad/excel_records.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Six reads, each starting again from the application reference through Application and
// Selection: Columns.Count, Rows.Count, Rows.Column, Rows.Row, Width, Height.
TExcelRangeInfo ReadSelectionInfo(const Variant& excelApplication);

}  // namespace gw::excel2cad
