#!/usr/bin/python3
"""The script a user would write instead of gridwell-cli excel2cad: read the selected range of a
workbook with openpyxl and draw it with ezdxf as bordered cells (a 2-D polyline per border side
with the weight's width and the border's colour) and a text per cell, then save the drawing.

It does the same job as `gridwell-cli excel2cad --border-widths 0,0.35,0.7 --border-colours`
between the picks (0, H) and (W, 0): columns and rows scaled to fill the rectangle, a border side
lengthens the line before it when that one runs on in the same direction with the same width and
colour, merged areas draw once.

usage: openpyxl_ezdxf_table.py BOOK.xlsx RANGE OUT.dxf WIDTH HEIGHT
"""
import sys

import ezdxf
import openpyxl
from openpyxl.utils import get_column_letter

WIDTHS = {"thin": 0.0, "hair": 0.0, "dotted": 0.0, "dashed": 0.0, "medium": 0.35,
          "mediumDashed": 0.35, "thick": 0.7, "double": 0.7}
PALETTE = {"FFFF0000": 1, "FF0000FF": 5, "FF00FF00": 3, "FF000000": 7}


def colour_of(side):
    if side.color is None or side.color.rgb is None or not isinstance(side.color.rgb, str):
        return 256
    return PALETTE.get(side.color.rgb, 7)


def main():
    book, ref, out = sys.argv[1:4]
    total_w, total_h = float(sys.argv[4]), float(sys.argv[5])
    wb = openpyxl.load_workbook(book)
    ws = wb.active
    min_col, min_row, max_col, max_row = openpyxl.utils.cell.range_boundaries(ref)
    col_w = [(ws.column_dimensions[get_column_letter(c)].width or 8.43) for c in
             range(min_col, max_col + 1)]
    row_h = [(ws.row_dimensions[r].height or 15.0) for r in range(min_row, max_row + 1)]
    sx, sy = total_w / sum(col_w), total_h / sum(row_h)
    xs = [0.0]
    for w in col_w:
        xs.append(xs[-1] + w * sx)
    ys = [total_h]
    for h in row_h:
        ys.append(ys[-1] - h * sy)

    merged = {}
    for area in ws.merged_cells.ranges:
        for r in range(area.min_row, area.max_row + 1):
            for c in range(area.min_col, area.max_col + 1):
                merged[(r, c)] = area

    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    open_lines = {}  # (direction, fixed coordinate, end) -> (polyline, width, colour)

    def border(side, x1, y1, x2, y2):
        if side is None or side.style is None:
            return
        width, colour = WIDTHS.get(side.style, 0.0), colour_of(side)
        horizontal = y1 == y2
        key = ("h", y1, x1) if horizontal else ("v", x1, y1)
        found = open_lines.pop(key, None)
        if found and found[1] == width and found[2] == colour:
            line = found[0]
            line.vertices[1].dxf.location = (x2, y2, 0)
        else:
            line = msp.add_polyline2d([(x1, y1), (x2, y2)],
                                      dxfattribs={"color": colour, "default_start_width": width,
                                                  "default_end_width": width})
        open_lines[("h", y1, x2) if horizontal else ("v", x1, y2)] = (line, width, colour)

    drawn = set()
    for r in range(min_row, max_row + 1):
        for c in range(min_col, max_col + 1):
            area = merged.get((r, c))
            if area is not None:
                if area.coord in drawn:
                    continue
                drawn.add(area.coord)
                r2, c2 = min(area.max_row, max_row), min(area.max_col, max_col)
            else:
                r2, c2 = r, c
            cell = ws.cell(row=r, column=c)
            x1, y1 = xs[c - min_col], ys[r - min_row]
            x2, y2 = xs[c2 - min_col + 1], ys[r2 - min_row + 1]
            b = cell.border
            border(b.top, x1, y1, x2, y1)
            border(b.left, x1, y1, x1, y2)
            if r2 == max_row:
                border(b.bottom, x1, y2, x2, y2)
            if c2 == max_col:
                border(b.right, x2, y1, x2, y2)
            if cell.value is not None:
                text = str(cell.value)
                height = min(y1 - y2, 2.5)
                msp.add_mtext(text, dxfattribs={"insert": (x1 + 0.5, y1 - 0.5),
                                                "char_height": height * 0.7,
                                                "width": x2 - x1 - 1.0,
                                                "attachment_point": 1})
    doc.saveas(out)


if __name__ == "__main__":
    main()
