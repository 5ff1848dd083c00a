#include "excel2cad/text_anchor.h"

namespace gw::excel2cad {

std::int32_t AttachmentPointOf(int h, int v) {
  return static_cast<std::int32_t>(v * 3 + h + 1);
}

TTextAnchor TextAnchor(const TTableLayout& layout, const TExcelCellItem& cell,
                       const TCellRect& rect, std::string_view cadVersion, double fontRatio) {
  const double m = layout.WidthFactor * layout.BaseTextHeight;
  TTextAnchor anchor;

  // An alignment the capture did not normalise is placed like left (horizontally) and like
  // centre (vertically), the places the capture gives every alignment it does not draw by.
  int h = 0;
  anchor.x = rect.left + 0.25 * m;
  if (cell.HorizontalAlignment == xlCenter) {
    anchor.x = (rect.left + rect.right) * 0.5;
    h = 1;
  } else if (cell.HorizontalAlignment == xlRight) {
    anchor.x = rect.right - 0.25 * m;
    h = 2;
  }
  // A text that does not wrap has no box to be aligned in: it stands at its side of the cell
  // and may run on into the empty neighbour, as the spreadsheet shows it.
  anchor.OneLine = !cell.WrapText;
  if (!anchor.OneLine && cadVersion.find("14") == std::string_view::npos)
    anchor.x = rect.left + 0.25 * m;

  int v = 1;
  anchor.y = (rect.top + rect.bottom) * 0.5;
  if (cell.VerticalAlignment == xlTop) {
    anchor.y = rect.top - 0.5 * m;
    v = 0;
  } else if (cell.VerticalAlignment == xlBottom) {
    anchor.y = rect.bottom + 0.5 * m;
    v = 2;
  }

  anchor.BoxWidth = anchor.OneLine ? 0.0 : (rect.right - rect.left) - 0.8 * m;
  anchor.AttachmentPoint = AttachmentPointOf(h, v);
  anchor.Height = layout.BaseTextHeight * fontRatio * layout.WidthFactor;
  return anchor;
}

}  // namespace gw::excel2cad
