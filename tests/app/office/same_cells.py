#!/usr/bin/python3
"""Whether two workbooks hold the same table as ACAD→Excel writes it from column FIRST on: every
filled cell's place, value, number format and alignment on the active sheet, as openpyxl reads
them. Sizes are left out: a workbook saved by LibreOffice keeps them in its own units.

usage: same_cells.py A.xlsx B.xlsx FIRST; exit 0 when the same, 1 with the differences.
"""
import difflib
import sys

import openpyxl


def table(path, first):
    ws = openpyxl.load_workbook(path).active
    return [(c.coordinate, c.value, c.number_format, c.alignment.horizontal, c.alignment.vertical)
            for row in ws.iter_rows(min_col=first) for c in row if c.value is not None]


def main(a, b, first):
    left, right = table(a, first), table(b, first)
    if left == right:
        return 0
    shown = [[repr(cell) for cell in cells] for cells in (left, right)]
    sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(*shown, a, b, lineterm=""))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
