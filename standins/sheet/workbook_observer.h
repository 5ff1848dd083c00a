// What a window that shows a workbook is told, after the fact, of changes made to it (through
// automation or by the window itself). An observer only looks: it must not throw, nor change
// the workbook while it is told.
#pragma once

#include "standins/sheet/cell_address.h"

namespace gw::sheet {

class Worksheet;

class WorkbookObserver {
 public:
  virtual ~WorkbookObserver() = default;
  // Values, texts or formats (fonts, alignment, borders, number formats) of cells of the area
  // changed; the area may hold cells that did not.
  virtual void cellsChanged(const Worksheet& sheet, const Area& area) = 0;
  // Column widths, row heights, hidden columns or rows, default sizes or merged areas changed.
  virtual void layoutChanged(const Worksheet& sheet) = 0;
  // The user's selection on the sheet changed.
  virtual void selectionChanged(const Worksheet& sheet) = 0;
  // A sheet was added or renamed.
  virtual void sheetsChanged() = 0;
  // Another sheet became the active one.
  virtual void activeSheetChanged() = 0;
};

}  // namespace gw::sheet
