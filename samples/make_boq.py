#!/usr/bin/python3
"""Writes boq.xlsx into the folder given (default: beside this script): a bill of quantities as
a drafter gets it, saved by LibreOffice Calc, which calculates its amounts and totals.

openpyxl lays the sheet out (a merged title, a header with a medium rule, merged section rows,
item codes with leading zeros, units with m² and m³, quantities, rates and amounts under the
General alignment and in number formats, a total in a thick frame); LibreOffice then opens it
and saves it as its own workbook (soffice --convert-to xlsx), as a user's file would be.

Run with Debian's /usr/bin/python3 (python3-openpyxl) and LibreOffice Calc installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.styles import Alignment, Border, Font, Side

ITEMS = [
    ("土方工程", [
        ("010101001001", "平整场地", "m²", 1250.5, 1.85),
        ("010101002001", "挖一般土方", "m³", 860, 18.6),
        ("010103001001", "回填方", "m³", 412.25, 12.4),
    ]),
    ("混凝土工程", [
        ("010501001001", "垫层 C15", "m³", 38.6, 415),
        ("010501003001", "独立基础 C30", "m³", 126.4, 468.5),
        ("010502001001", "矩形柱 C30", "m³", 84.75, 512),
        ("010505001001", "有梁板 C30, 板厚 120", "m³", 215.3, 489.9),
    ]),
    ("钢筋工程", [
        ("010515001001", "现浇构件钢筋 HRB400 Ø12", "t", 18.432, 4850),
        ("010515001002", "现浇构件钢筋 HRB400 Ø25", "t", 42.118, 4720),
    ]),
]


def thin():
    side = Side(style="thin")
    return Border(left=side, right=side, top=side, bottom=side)


def build(path):
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "分部分项工程量清单"
    widths = {"B": 6, "C": 15, "D": 24, "E": 6, "F": 11, "G": 10, "H": 13}
    for column, width in widths.items():
        ws.column_dimensions[column].width = width

    ws.merge_cells("B2:H2")
    ws["B2"] = "分部分项工程量清单与计价表"
    ws["B2"].font = Font(name="宋体", size=14, bold=True)
    ws["B2"].alignment = Alignment(horizontal="center", vertical="center")
    ws.row_dimensions[2].height = 24

    header = ["序号", "项目编码", "项目名称", "单位", "工程量", "综合单价", "合价 (元)"]
    medium = Side(style="medium")
    for i, title in enumerate(header):
        cell = ws.cell(row=3, column=2 + i, value=title)
        cell.font = Font(name="宋体", bold=True)
        cell.alignment = Alignment(horizontal="center", vertical="center")
        cell.border = Border(left=Side(style="thin"), right=Side(style="thin"),
                             top=medium, bottom=medium)

    row = 4
    number = 1
    first_item = None
    for section, items in ITEMS:
        ws.merge_cells(start_row=row, start_column=2, end_row=row, end_column=8)
        ws.cell(row=row, column=2, value=section).font = Font(name="宋体", bold=True)
        for column in range(2, 9):
            ws.cell(row=row, column=column).border = thin()
        row += 1
        for code, name, unit, quantity, rate in items:
            first_item = first_item or row
            values = [number, code, name, unit, quantity, rate, "=F%d*G%d" % (row, row)]
            for i, value in enumerate(values):
                cell = ws.cell(row=row, column=2 + i, value=value)
                cell.border = thin()
            ws.cell(row=row, column=3).number_format = "@"
            ws.cell(row=row, column=5).alignment = Alignment(horizontal="center")
            ws.cell(row=row, column=6).number_format = "0.000"
            ws.cell(row=row, column=7).number_format = "0.00"
            ws.cell(row=row, column=8).number_format = "#,##0.00"
            number += 1
            row += 1

    ws.merge_cells(start_row=row, start_column=2, end_row=row, end_column=7)
    ws.cell(row=row, column=2, value="合计").alignment = Alignment(horizontal="center")
    ws.cell(row=row, column=8, value="=SUM(H%d:H%d)" % (first_item, row - 1))
    ws.cell(row=row, column=8).number_format = "#,##0.00"
    thick = Side(style="thick")
    for column in range(2, 9):
        ws.cell(row=row, column=column).border = Border(
            left=thick if column == 2 else Side(style="thin"),
            right=thick if column == 8 else Side(style="thin"), top=thick, bottom=thick)
        ws.cell(row=row, column=column).font = Font(name="宋体", bold=True)
    ws.page_setup.orientation = "landscape"
    ws.sheet_view.selection[0].sqref = "B2:H%d" % row
    ws.sheet_view.selection[0].activeCell = "B2"
    book.save(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        drafted = os.path.join(work, "drafted")
        os.mkdir(drafted)
        build(os.path.join(drafted, "boq.xlsx"))
        saved = os.path.join(work, "saved")
        subprocess.run(["soffice", "-env:UserInstallation=file://%s/profile" % work, "--headless",
                        "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", saved,
                        os.path.join(drafted, "boq.xlsx")], check=True, capture_output=True)
        shutil.copy(os.path.join(saved, "boq.xlsx"), os.path.join(folder, "boq.xlsx"))


if __name__ == "__main__":
    main()
