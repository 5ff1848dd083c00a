"""Checks what the XLSX layer reads and writes with a third-party reader (openpyxl).

Run with the system Python that has openpyxl:  /usr/bin/python3 openpyxl_check.py XLSX_PROBE WORKDIR

1. A workbook written by openpyxl (values of each kind, a date, a formula, fonts, alignment,
   a border, a merge, a column width, a row height, a second active sheet with a selection) is
   read by us with the values, formats, sizes in points, merges and selection it holds.
2. A workbook we write anew opens in openpyxl with its values, fonts, alignment, border, number
   formats, row heights, column widths, merges and selection.
3. openpyxl's workbook, edited by us, still opens in openpyxl with the edits and everything
   else as it was; the parts we had no reason to touch are stored exactly as before.
"""
import datetime
import json
import math
import os
import subprocess
import sys
import warnings
import zipfile

try:
    import openpyxl
    from openpyxl.styles import Alignment, Border, Font, Side
except ImportError:
    print("openpyxl is not installed for", sys.executable)
    sys.exit(77)  # CTest: skipped

warnings.simplefilter("error")  # anything openpyxl finds odd is a failure

PROBE = sys.argv[1]
WORK = sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []

# Automation codes the dump reports.
CENTER, TOP, RIGHT, BOTTOM = -4108, -4160, -4152, -4107
CONTINUOUS, MEDIUM = 1, -4138


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def probe(*args):
    run = subprocess.run([PROBE, *args], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("xlsx_probe %s failed: %s" % (" ".join(args), run.stderr))
    return run.stdout


def points_of_file_width(width):
    """The column-width conversion: file width → whole pixels at 7 px per digit → points."""
    return math.trunc(((256 * width + math.trunc(128 / 7)) / 256) * 7) * 0.75


def write_openpyxl_book(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    ws["A1"] = "text"
    ws["B1"] = 42
    ws["C1"] = 2.5
    ws["D1"] = True
    ws["E1"] = datetime.date(2023, 1, 1)
    ws["F1"] = "=SUM(B1:C1)"
    ws["A2"] = "left"
    ws["B2"] = 0.1234
    ws["B2"].number_format = "0.00%"
    ws["A3"] = "styled"
    ws["A3"].font = Font(name="Arial", size=14, bold=True, italic=True)
    ws["A3"].alignment = Alignment(horizontal="center", vertical="top", wrap_text=True)
    ws["B3"] = "bordered"
    ws["B3"].border = Border(bottom=Side(style="medium", color="FF0000FF"))
    ws["A5"] = "merged"
    ws.merge_cells("A5:C6")
    ws.column_dimensions["B"].width = 20
    ws.row_dimensions[3].height = 30
    other = wb.create_sheet("Other")
    other["C4"] = "there"
    other.sheet_view.selection[0].activeCell = "C4"
    other.sheet_view.selection[0].sqref = "C4:D5"
    wb.active = 1
    wb.save(path)


def check_we_read_openpyxl(path):
    book = json.loads(probe("dump", path))
    check(book["active"] == "Other", "active sheet: %r" % book["active"])
    data, other = book["sheets"]
    cells = data["cells"]
    expected = {"A1": "text", "B1": 42, "C1": 2.5, "D1": True, "E1": 44927, "F1": None,
                "B2": 0.1234, "A5": "merged"}
    for ref, value in expected.items():
        check(cells.get(ref, {}).get("value") == value,
              "%s: %r, not %r" % (ref, cells.get(ref, {}).get("value"), value))
    check(cells["E1"]["text"] == "2023-01-01", "E1 shows %r" % cells["E1"]["text"])
    check(cells["B2"]["text"] == "12.34%", "B2 shows %r" % cells["B2"]["text"])
    check(cells["A3"]["font"] == ["Arial", 14, True, True], "A3 font %r" % cells["A3"]["font"])
    check(cells["A3"]["align"] == [CENTER, TOP, True], "A3 alignment %r" % cells["A3"]["align"])
    check(cells["B3"]["bottom"] == [CONTINUOUS, MEDIUM, 5], "B3 bottom %r" % cells["B3"]["bottom"])
    check(data["merges"] == ["A5:C6"], "merges %r" % data["merges"])
    check(data["widths"]["B"] == points_of_file_width(20), "B width %r" % data["widths"]["B"])
    check(data["widths"]["A"] == 48, "A width %r" % data["widths"]["A"])
    check(data["heights"]["3"] == [30, True], "row 3 %r" % data["heights"]["3"])
    check(data["heights"]["1"] == [15, False], "row 1 %r" % data["heights"]["1"])
    check(data["selection"] == "A1", "Data selection %r" % data["selection"])
    check(other["selection"] == "C4:D5" and other["activeCell"] == "C4",
          "Other selection %r %r" % (other["selection"], other["activeCell"]))


def check_openpyxl_reads_ours(path):
    wb = openpyxl.load_workbook(path)
    check(wb.sheetnames == ["Written", "Second"], "sheets %r" % wb.sheetnames)
    check(wb.active.title == "Written", "active %r" % wb.active.title)
    ws = wb["Written"]
    a1 = ws["A1"]
    check(a1.value == "Heading", "A1 %r" % a1.value)
    check(a1.font.b and a1.font.sz == 14 and a1.font.name == "Carlito",
          "A1 font %r %r %r" % (a1.font.b, a1.font.sz, a1.font.name))
    check(a1.alignment.horizontal == "center", "A1 alignment %r" % a1.alignment.horizontal)
    check([str(r) for r in ws.merged_cells.ranges] == ["A1:C1"], "merges %r" % ws.merged_cells)
    check(ws["A2"].value == "H2O", "A2 %r" % ws["A2"].value)  # openpyxl flattens runs
    b2 = ws["B2"]
    check(b2.value == 2.675 and b2.number_format == "0.00", "B2 %r %r" % (b2.value, b2.number_format))
    check(b2.alignment.vertical == "top" and b2.alignment.wrap_text, "B2 alignment %r" % b2.alignment)
    check(ws["C2"].value is True, "C2 %r" % ws["C2"].value)
    a3 = ws["A3"]
    check(a3.value == "表格 Ω", "A3 %r" % a3.value)
    check(a3.border.bottom.style == "medium" and a3.border.bottom.color.indexed == 10,
          "A3 border %r" % a3.border.bottom)
    check(ws["B3"].value == datetime.datetime(2023, 1, 1), "B3 %r" % ws["B3"].value)
    check(ws.row_dimensions[2].height == 20.25 and ws.row_dimensions[2].customHeight,
          "row 2 %r" % ws.row_dimensions[2].height)
    check(ws.column_dimensions["B"].width == 10.7109375, "B width %r" % ws.column_dimensions["B"].width)
    # AutoFit of column C: "TRUE" is 4 capitals of 8 px.
    check(ws.column_dimensions["C"].width == math.trunc((32 + 5) / 7 * 256) / 256,
          "C width %r" % ws.column_dimensions["C"].width)
    check(ws.sheet_view.selection[0].sqref == "A2:B3", "selection %r" % ws.sheet_view.selection[0].sqref)
    check(wb["Second"]["A1"].value == 1, "Second!A1 %r" % wb["Second"]["A1"].value)


def check_edit_of_openpyxl(original, edited):
    wb = openpyxl.load_workbook(edited)
    ws = wb["Data"]
    check(ws["B1"].value == "edited", "B1 %r" % ws["B1"].value)
    check(ws["D10"].value == 123, "D10 %r" % ws["D10"].value)
    check(ws["A2"].alignment.horizontal == "right", "A2 alignment %r" % ws["A2"].alignment.horizontal)
    check(ws["A1"].value == "text", "A1 %r" % ws["A1"].value)
    check(ws.row_dimensions[4].height == 33, "row 4 %r" % ws.row_dimensions[4].height)
    check(ws.column_dimensions["D"].width == 13.7109375, "D width %r" % ws.column_dimensions["D"].width)
    # Untouched
    check(ws["C1"].value == 2.5 and ws["F1"].value == "=SUM(B1:C1)", "C1/F1 %r %r" % (ws["C1"].value, ws["F1"].value))
    check(ws["A3"].font.name == "Arial" and ws["A3"].alignment.wrap_text, "A3 %r" % ws["A3"].font.name)
    check([str(r) for r in ws.merged_cells.ranges] == ["A5:C6"], "merges %r" % ws.merged_cells)
    check(ws.column_dimensions["B"].width == 20, "B width %r" % ws.column_dimensions["B"].width)
    check(ws.row_dimensions[3].height == 30, "row 3 %r" % ws.row_dimensions[3].height)
    check(wb.active.title == "Other", "active %r" % wb.active.title)
    # What we had no reason to change is stored exactly as it was.
    before = {i.filename: i for i in zipfile.ZipFile(original).infolist()}
    after = {i.filename: i for i in zipfile.ZipFile(edited).infolist()}
    changed = sorted(n for n in after if n not in before or
                     (after[n].CRC, after[n].compress_size, after[n].compress_type) !=
                     (before[n].CRC, before[n].compress_size, before[n].compress_type))
    # openpyxl writes texts inline: our new texts start a shared-string table, linked from the
    # workbook and the content types.
    check(changed == ["[Content_Types].xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                      "xl/styles.xml", "xl/worksheets/sheet1.xml"], "changed parts %r" % changed)
    check(sorted(after) == sorted(list(before) + ["xl/sharedStrings.xml"]),
          "parts %r → %r" % (sorted(before), sorted(after)))


openpyxl_book = os.path.join(WORK, "openpyxl.xlsx")
write_openpyxl_book(openpyxl_book)
check_we_read_openpyxl(openpyxl_book)

ours = os.path.join(WORK, "ours.xlsx")
probe("write", ours)
check_openpyxl_reads_ours(ours)

edited = os.path.join(WORK, "edited.xlsx")
probe("edit", openpyxl_book, edited)
check_edit_of_openpyxl(openpyxl_book, edited)

if failures:
    print(len(failures), "failures")
    sys.exit(1)
print("openpyxl agrees")
