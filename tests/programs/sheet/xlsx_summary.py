#!/usr/bin/python3
"""Prints what openpyxl reads in a workbook as JSON: per sheet its values, merged areas,
selection and the bottom border of B4; the active sheet; and a digest of every part the
package holds. Exits 77 when openpyxl is not installed."""
import hashlib
import json
import sys
import zipfile

try:
    import openpyxl
except ImportError:
    sys.exit(77)

def main():
    path = sys.argv[1]
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        values = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    values[cell.coordinate] = cell.value
        bottom = sheet["B4"].border.bottom
        sheets[sheet.title] = {
            "values": values,
            "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
            "selection": sheet.sheet_view.selection[0].sqref if sheet.sheet_view.selection else "",
            "b4_bottom": [bottom.style, bottom.color.rgb if bottom.color is not None else None],
            "width_c": sheet.column_dimensions["C"].width,
        }
    with zipfile.ZipFile(path) as z:
        parts = {n: hashlib.sha1(z.read(n)).hexdigest() for n in z.namelist()}
    print(json.dumps({"sheets": sheets, "active": book.active.title, "parts": parts},
                     ensure_ascii=False, default=str))

if __name__ == "__main__":
    main()
