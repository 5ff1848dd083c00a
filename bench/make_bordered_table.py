#!/usr/bin/python3
"""Writes the bordered table of the end-to-end speed runs: ROWS × 10 cells, each holding a short
text and bordered all round; a thick outline, thin inner lines, every fifth row's top a red
medium line, the fourth column's right side blue.

usage: make_bordered_table.py ROWS OUT.xlsx
"""
import sys

import openpyxl
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Border, Side

COLUMNS = 10


def main():
    rows, out = int(sys.argv[1]), sys.argv[2]
    book = openpyxl.Workbook(write_only=True)
    ws = book.create_sheet("Table")
    thin, thick = Side(style="thin"), Side(style="thick")
    red = Side(style="medium", color="FFFF0000")
    blue = Side(style="thin", color="FF0000FF")
    borders = {}
    for r in range(1, rows + 1):
        line = []
        for c in range(1, COLUMNS + 1):
            top = thick if r == 1 else (red if r % 5 == 0 else thin)
            left = thick if c == 1 else (blue if c == 5 else thin)
            bottom = thick if r == rows else thin
            right = thick if c == COLUMNS else (blue if c == 4 else thin)
            key = (id(top), id(left), id(bottom), id(right))
            if key not in borders:
                borders[key] = Border(top=top, left=left, bottom=bottom, right=right)
            cell = WriteOnlyCell(ws, value="R%dC%d" % (r, c))
            cell.border = borders[key]
            line.append(cell)
        ws.append(line)
    book.save(out)


if __name__ == "__main__":
    main()
