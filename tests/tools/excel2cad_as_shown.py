#!/usr/bin/python3
"""Excel→ACAD on workbooks other programs wrote (xlsxwriter, openpyxl): the drawing, opened by
ezdxf, shows what the sheet shows — where values stand, which lines are drawn, texts that read
as the cell, one-line texts — and gridwell-cli says what it could not draw.

usage: excel2cad_as_shown.py GRIDWELL_CLI DOCUMENTS_DIR WORK_DIR
"""
import os
import shutil
import unittest

import openpyxl

# The runner, folders and readers of the other end-to-end runs (it takes the three arguments).
import cli_end_to_end as e2e  # noqa: E402
from cli_end_to_end import audited, caret_decode, run, work  # noqa: E402


def side(mtext):
    """0 left, 1 centre, 2 right."""
    return (mtext.dxf.attachment_point - 1) % 3


class SheetLook(unittest.TestCase):
    """sheet-look.xlsx, written by xlsxwriter (tests/fixtures/make_sheet_look.py)."""

    @classmethod
    def setUpClass(cls):
        out = work("sheet-look.dxf")
        status, _, stderr = run("excel2cad", "--sheet", e2e.sample("sheet-look.xlsx"),
                                "--out", out, "--pick", "0,75", "--pick", "300,0",
                                "--border-widths", "0,0.35,0.7")
        assert status == 0, stderr
        cls.doc = audited(out)
        cls.texts = {caret_decode(m.text): m for m in cls.doc.modelspace().query("MTEXT")}
        cls.lines = [([tuple(v.dxf.location)[:2] for v in p.vertices], p.vertices[0].dxf.start_width)
                     for p in cls.doc.modelspace().query("POLYLINE")]

    def test_general_places_each_value_where_the_sheet_shows_it(self):
        cases = [("010101001001", 0), ("C:\\\\temp \\{a\\}", 0), ("12.5", 2), ("2026-12-13", 2),
                 ("15%", 2), ("TRUE", 1), ("#DIV/0!", 1), ("Code", 0)]
        for text, expected in cases:
            self.assertIn(text, self.texts)
            self.assertEqual(side(self.texts[text]), expected, text)

    def test_hidden_rows_and_columns_show_nothing(self):
        self.assertNotIn("hidden", self.texts)
        self.assertEqual({w for _, w in self.lines} - {0.0, 0.35}, set(), "no thick hidden line")
        # Rows 2, 3, 5 and 6 show: five horizontal lines; columns B to G: seven vertical ones.
        ys = {ends[0][1] for ends, _ in self.lines if ends[0][1] == ends[1][1]}
        xs = {ends[0][0] for ends, _ in self.lines if ends[0][0] == ends[1][0]}
        self.assertEqual(len(ys), 5, sorted(ys))
        self.assertEqual(len(xs), 7, sorted(xs))

    def test_the_header_rule_is_the_heavier_of_the_two_lines(self):
        horizontal = sorted(((ends[0][1], w) for ends, w in self.lines
                             if ends[0][1] == ends[1][1]), reverse=True)
        self.assertEqual(horizontal[0][1], 0.0)   # the table's top line, thin
        self.assertEqual(horizontal[1][1], 0.35)  # the medium rule under the header

    def test_texts_read_as_the_cells_and_keep_their_runs(self):
        for text in ["line 1\\Pline 2", "10 m\\A1;{\\H0.7x;\\S2^;}", "C:\\\\{\\Ldir}"]:
            self.assertIn(text, self.texts)

    def test_a_text_that_does_not_wrap_stays_on_one_line(self):
        long = self.texts["A description running on"]
        self.assertEqual(long.dxf.get("width", 0), 0)
        wraps = self.texts["a text that wraps in its cell"]
        self.assertGreater(wraps.dxf.width, 0)


class Formulas(unittest.TestCase):
    def test_formulas_without_a_stored_result_are_drawn_empty_and_named(self):
        book = openpyxl.Workbook()
        ws = book.active
        ws["A1"] = "total"
        ws["B1"] = "=SUM(1,2)"  # openpyxl stores no result
        ws["C1"] = 3
        ws["D1"] = "=C1*2"
        ws.sheet_view.selection[0].sqref = "A1:D1"
        src = work("formulas.xlsx")
        book.save(src)
        out = work("formulas.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", out, "--pick", "0,20",
                                "--pick", "200,0")
        self.assertEqual(status, 0, stderr)
        self.assertIn("没有计算结果的公式单元格画成了空白: 2 个 (B1, D1).", stderr)
        texts = [caret_decode(m.text) for m in audited(out).modelspace().query("MTEXT")]
        self.assertEqual(texts, ["total", "3"])


class Picks(unittest.TestCase):
    def test_a_corner_above_or_left_of_the_first_point_is_explained(self):
        out = work("reversed.dxf")
        status, _, stderr = run("excel2cad", "--sheet", e2e.sample("sheet-look.xlsx"),
                                "--out", out, "--pick", "300,0", "--pick", "0,75")
        self.assertEqual(status, 3, stderr)
        self.assertIn("the second corner must lie below and to the right of the first point",
                      stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    shutil.rmtree(e2e.WORK, ignore_errors=True)
    os.makedirs(e2e.WORK)
    unittest.main(verbosity=2)
