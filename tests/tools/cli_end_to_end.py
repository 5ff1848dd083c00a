#!/usr/bin/python3
"""End-to-end runs of gridwell-cli on small documents, whose outputs are opened by ezdxf and
openpyxl rather than by our own readers.

usage: cli_end_to_end.py GRIDWELL_CLI DOCUMENTS_DIR WORK_DIR
"""
import math
import os
import shutil
import signal
import subprocess
import sys
import unittest
import warnings
import zipfile
from xml.etree import ElementTree

import ezdxf
import openpyxl
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import Matrix44
from ezdxf.tools.text import MTextEditor, MTextParser, TokenType, caret_decode
from openpyxl.styles import Alignment, Border, Font, Side
from openpyxl.utils import get_column_letter, range_boundaries

CLI, DOCUMENTS, WORK = sys.argv[1:4]
del sys.argv[1:4]


def run(*args):
    """Runs gridwell-cli; returns (exit status, stdout, stderr)."""
    p = subprocess.run([CLI, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def work(name):
    return os.path.join(WORK, name)


def sample(name):
    return os.path.join(DOCUMENTS, name)


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    return doc


def stacks(mtext):
    """The stacks of an MTEXT value as ezdxf's MTEXT parser reads them."""
    return [t.data for t in MTextParser(mtext) if t.type == TokenType.STACK]


def drawn_texts(doc):
    """The MTEXT contents of a drawing as drawn (\\U+ escapes and caret notation undone), in
    drawing order."""
    return [caret_decode(ezdxf.decode_dxf_unicode(e.text))
            for e in doc.modelspace().query("MTEXT")]


def polyline_ends(doc):
    return [[tuple(v.dxf.location)[:2] for v in p.vertices]
            for p in doc.modelspace().query("POLYLINE")]


def saved_sheet(name, fill, selection):
    """A workbook made by openpyxl: `fill(sheet)` fills its one sheet, `selection` is selected."""
    book = openpyxl.Workbook()
    ws = book.active
    fill(ws)
    ws.sheet_view.selection[0].sqref = selection
    ws.sheet_view.selection[0].activeCell = selection.split(":")[0]
    path = work(name)
    book.save(path)
    return path


def with_merges(path, refs):
    """Rewrites the workbook's first sheet to list exactly these merged areas, in this order."""
    with zipfile.ZipFile(path) as z:
        entries = [(i, z.read(i.filename)) for i in z.infolist()]
    merges = ('<mergeCells count="%d">' % len(refs)
              + "".join('<mergeCell ref="%s"/>' % r for r in refs) + "</mergeCells>").encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in entries:
            if info.filename == "xl/worksheets/sheet1.xml":
                data = data.replace(b"</sheetData>", b"</sheetData>" + merges, 1)
            z.writestr(info, data)


XLSX_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"


def rich_looks(path):
    """{address: look} of the first sheet's text cells, read from the package itself (this
    openpyxl reads no rich text): a piece in superscript is written ^[..], in subscript _[..],
    underlined ~[..]."""
    ns = {"m": XLSX_MAIN}

    def look(item):
        plain = item.find("m:t", ns)
        if plain is not None:
            return plain.text or ""
        out = ""
        for r in item.findall("m:r", ns):
            text = r.find("m:t", ns).text or ""
            pr = r.find("m:rPr", ns)
            mark = ""
            if pr is not None:
                align = pr.find("m:vertAlign", ns)
                if align is not None and align.get("val") == "superscript":
                    mark += "^"
                if align is not None and align.get("val") == "subscript":
                    mark += "_"
                underline = pr.find("m:u", ns)
                if underline is not None and underline.get("val", "single") != "none":
                    mark += "~"
            out += mark + "[" + text + "]" if mark else text
        return out

    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            shared = [look(si) for si in
                      ElementTree.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", ns)]
        sheet = ElementTree.fromstring(z.read("xl/worksheets/sheet1.xml"))
    looks = {}
    for c in sheet.iter("{%s}c" % XLSX_MAIN):
        if c.get("t") == "s":
            looks[c.get("r")] = shared[int(c.find("m:v", ns).text)]
        elif c.get("t") == "inlineStr":
            looks[c.get("r")] = look(c.find("m:is", ns))
    return looks


def shown_rows(path, area):
    """The filled cells of each row of `area`, left to right, as (look, number format): a text
    by its look (the text format "@" shows a text as General does), a number by its value."""
    looks = rich_looks(path)
    ws = openpyxl.load_workbook(path).active
    rows = []
    for row in ws[area]:
        cells = []
        for c in row:
            if c.value is None:
                continue
            if isinstance(c.value, str):
                cells.append((looks[c.coordinate], "text"))
            else:
                cells.append((c.value, c.number_format))
        if cells:
            rows.append(cells)
    return rows


def with_rich_texts(path, pieces):
    """Rewrites the texts of the workbook (openpyxl writes them inline, or shared) so that each
    text named in `pieces` becomes rich text of those (text, vertAlign, underlined) pieces."""
    with zipfile.ZipFile(path) as z:
        entries = [(i, z.read(i.filename)) for i in z.infolist()]
    out = []
    found = set()
    for info, data in entries:
        if info.filename in ("xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"):
            text = data.decode()
            for plain, runs in pieces.items():
                rich = ""
                for t, align, underline in runs:
                    pr = ""
                    if align:
                        pr += '<vertAlign val="%s"/>' % align
                    if underline:
                        pr += '<u/>'
                    rich += ("<r><rPr>%s</rPr><t xml:space=\"preserve\">%s</t></r>" % (pr, t)
                             if pr else "<r><t xml:space=\"preserve\">%s</t></r>" % t)
                if "<t>%s</t>" % plain in text:
                    found.add(plain)
                    text = text.replace("<t>%s</t>" % plain, rich)
            data = text.encode()
        out.append((info, data))
    assert found == set(pieces), found
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in out:
            z.writestr(info, data)
    return path


class ExcelToCad(unittest.TestCase):
    def test_bordered_table_with_merges_and_runs_into_a_new_drawing(self):
        out = work("materials.dxf")
        status, stdout, stderr = run("excel2cad", "--sheet", sample("materials.xlsx"), "--out", out,
                                     "--pick", "0,100", "--pick", "200,0",
                                     "--border-widths", "0,0.35,0.7", "--border-colours")
        self.assertEqual(status, 0, stderr)
        self.assertIn("B2:D7", stdout)
        doc = audited(out)
        msp = doc.modelspace()
        stored = [e.text for e in msp.query("MTEXT")]  # carets stored as "^ "
        texts = [caret_decode(t) for t in stored]
        self.assertIn("材料表", texts)  # the merged title, once
        self.assertEqual(texts.count("材料表"), 1)
        self.assertIn("H\\A1;{\\H0.7x;\\S^2;}O", texts)
        self.assertIn("10 m\\A1;{\\H0.7x;\\S2^;}", texts)
        # The stacks read as drawn: a subscript 2 under nothing, a superscript 2 over nothing.
        self.assertEqual(stacks(stored[texts.index("H\\A1;{\\H0.7x;\\S^2;}O")]), [("", "2", "^")])
        self.assertEqual(stacks(stored[texts.index("10 m\\A1;{\\H0.7x;\\S2^;}")]), [("2", "", "^")])
        self.assertIn("备注：{\\L现场复核}", texts)
        self.assertIn("3.50", texts)  # the number format 0.00
        widths = {round(v.dxf.start_width, 2) for p in msp.query("POLYLINE") for v in p.vertices}
        self.assertTrue({0.0, 0.7} <= widths, widths)
        # The thick outline's top edge runs over the whole table as one polyline.
        tops = [p for p in msp.query("POLYLINE")
                if [tuple(v.dxf.location)[:2] for v in p.vertices] == [(0, 100), (200, 100)]]
        self.assertEqual(len(tops), 1)

    def test_release_14_keeps_aligned_texts_inside_the_table(self):
        out = work("materials-r14.dxf")
        status, _, stderr = run("excel2cad", "--sheet", sample("materials.xlsx"), "--out", out,
                                "--pick", "0,100", "--pick", "200,0", "--cad-version", "14.0")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        self.assertIn("3.50", drawn_texts(doc))
        # Right aligned texts stand at their right end, centred ones at their middle: inside.
        for m in doc.modelspace().query("MTEXT"):
            self.assertTrue(0 <= m.dxf.insert[0] <= 200, (m.text, tuple(m.dxf.insert)))

    def test_hidden_rows_and_columns_draw_nothing_of_their_own(self):
        def fill(ws):
            for r in range(1, 4):
                for c in "ABC":
                    ws[c + str(r)] = c + str(r)
            ws.row_dimensions[2].hidden = True
            ws.column_dimensions["B"].hidden = True
            ws["B2"].font = Font(underline="single")
        src = saved_sheet("hidden.xlsx", fill, "A1:C3")
        out = work("hidden.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", out, "--pick", "0,40",
                                "--pick", "100,0", "--set", "CBXBorderThick=1")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        self.assertEqual(drawn_texts(doc), ["A1", "C1", "A3", "C3"])
        for ends in polyline_ends(doc):
            self.assertNotEqual(ends[0], ends[1], "a polyline of no length")

    def test_a_selection_starting_inside_a_merged_area(self):
        def fill(ws):
            ws["A1"] = "Title"
            ws["D1"] = "d"
            ws["E1"] = "e"
            ws.merge_cells("A1:C1")
        src = saved_sheet("merged-start.xlsx", fill, "B1:E1")
        out = work("merged-start.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", out, "--pick", "0,20",
                                "--pick", "200,0")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        self.assertEqual(drawn_texts(doc), ["Title", "d", "e"])
        for m in doc.modelspace().query("MTEXT"):
            self.assertTrue(0 <= m.dxf.insert[0] <= 200, (m.text, tuple(m.dxf.insert)))

    def test_fractions_narrow_columns_and_empty_formatted_cells(self):
        def fill(ws):
            ws["A1"] = 1.5
            ws["A1"].number_format = "# ?/?"
            ws["B1"] = "x"  # in a column too narrow for its insets
            ws.column_dimensions["B"].width = 0.5
            ws["C1"].font = Font(underline="single")  # no value
            ws["D1"].font = Font(vertAlign="subscript")  # no value
            ws["E1"] = 3.14159265358979
            ws["E1"].number_format = "# ??/??"
            ws["E1"].alignment = Alignment(horizontal="right")
        src = saved_sheet("formats.xlsx", fill, "A1:E1")
        out = work("formats.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", out, "--pick", "0,20",
                                "--pick", "200,0")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        self.assertEqual(drawn_texts(doc), ["1 1/2", "x", "3 14/99"])
        narrow = doc.modelspace().query("MTEXT")[1]
        self.assertEqual(narrow.dxf.get("width", 0), 0)  # no wrapping

    def test_overlapping_merged_areas_keep_the_first_and_say_so(self):
        def fill(ws):
            for c, text in zip("ABC", ("a", "b", "c")):
                ws[c + "1"] = text
        src = saved_sheet("overlaps.xlsx", fill, "A1:C1")
        with_merges(src, ["A1:B1", "B1:C1"])
        out = work("overlaps.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", out, "--pick", "0,20",
                                "--pick", "150,0")
        self.assertEqual(status, 0, stderr)
        self.assertIn("B1:C1 overlaps A1:B1", stderr)
        self.assertEqual(drawn_texts(audited(out)), ["a", "c"])

    def test_new_entities_go_on_the_drawings_current_layer(self):
        doc = ezdxf.new("R2000")
        doc.layers.add("Table")
        doc.header["$CLAYER"] = "Table"
        src = work("current-layer.dxf")
        doc.saveas(src)
        out = work("current-layer-table.dxf")
        status, _, stderr = run("excel2cad", "--sheet", sample("materials.xlsx"), "--drawing",
                                src, "--out", out, "--pick", "0,100", "--pick", "200,0")
        self.assertEqual(status, 0, stderr)
        after = audited(out)
        self.assertIn("材料表", drawn_texts(after))
        layers = {e.dxf.layer for e in after.modelspace()}
        self.assertEqual(layers, {"Table"})

    def test_into_an_existing_drawing_that_keeps_what_it_had(self):
        out = work("survey-with-table.dxf")
        before = ezdxf.readfile(sample("survey.dxf"))
        kept = {e.dxf.handle for e in before.modelspace()}
        status, _, stderr = run("excel2cad", "--sheet", sample("materials.xlsx"), "--drawing",
                                sample("survey.dxf"), "--out", out, "--pick", "200,100",
                                "--pick", "350,20", "--zoom", "ratio")
        self.assertEqual(status, 0, stderr)
        after = audited(out)
        handles = {e.dxf.handle for e in after.modelspace()}
        self.assertTrue(kept <= handles)
        self.assertGreater(len(handles), len(kept))


    def test_into_an_r12_drawing_each_mtext_is_saved_as_the_texts_it_shows(self):
        """R12 has no MTEXT: each cell's text is saved as TEXT entities, one per line, a stack
        part a smaller TEXT of its own, where the MTEXT of a newer drawing stands."""
        def fill(ws):
            ws["A1"] = "one two three four five six seven"
            ws["A1"].alignment = Alignment(wrap_text=True, horizontal="center")
            ws.column_dimensions["A"].width = 12
        wrapping = saved_sheet("r12-wrap.xlsx", fill, "A1")
        blank = work("blank-r12.dxf")
        ezdxf.new("R12").saveas(blank)
        drawn = {}
        for sheet, picks in ((sample("materials.xlsx"), ("0,100", "200,0")),
                             (wrapping, ("0,40", "100,0"))):
            for release, drawing in (("R12", ["--drawing", blank]), ("R2000", [])):
                out = work("%s-%s.dxf" % (os.path.basename(sheet)[:-5], release))
                status, _, stderr = run("excel2cad", "--sheet", sheet, *drawing, "--out", out,
                                        "--pick", picks[0], "--pick", picks[1])
                self.assertEqual(status, 0, stderr)
                drawn[os.path.basename(sheet), release] = audited(out)

        def texts_of(doc):
            self.assertEqual(doc.dxfversion, "AC1009")
            self.assertEqual(len(doc.modelspace().query("MTEXT")), 0)
            return [(ezdxf.decode_dxf_unicode(t.dxf.text), t) for t in doc.modelspace().query("TEXT")]

        def where(text):
            """Where a TEXT is placed: its alignment point when it is justified."""
            at = text.dxf.align_point if text.dxf.get("halign", 0) else text.dxf.insert
            return (round(at[0], 6), round(at[1], 6))

        texts = texts_of(drawn["materials.xlsx", "R12"])
        by_value = {}
        for value, text in texts:
            by_value.setdefault(value, []).append(text)
        # A text without runs on one line: the MTEXT's value, height and place, its first line's
        # baseline a height below the frame's top, aligned by the attachment point's column.
        plain = [m for m in drawn["materials.xlsx", "R2000"].modelspace().query("MTEXT")
                 if "\\" not in m.text]
        self.assertGreater(len(plain), 8)
        for m in plain:
            h, (row, column) = m.dxf.char_height, divmod(m.dxf.attachment_point - 1, 3)
            matches = by_value.get(m.text, [])
            self.assertEqual(len(matches), 1, m.text)
            text = matches[0]
            self.assertAlmostEqual(text.dxf.height, h)
            self.assertEqual(text.dxf.get("halign", 0), column, m.text)
            x, y = m.dxf.insert[0], m.dxf.insert[1] + row * h / 2 - h
            self.assertEqual(where(text), (round(x, 6), round(y, 6)), m.text)

        # Superscript and subscript: smaller texts beside the line's text, raised or lowered.
        values = [v for v, _ in texts]
        h_at = values.index("H")
        self.assertEqual(values[h_at:h_at + 3], ["H", "2", "O"])
        big, sub, after = (t for _, t in texts[h_at:h_at + 3])
        h = big.dxf.height
        self.assertAlmostEqual(sub.dxf.height, 0.49 * h)
        self.assertAlmostEqual(sub.dxf.insert[0], big.dxf.insert[0] + 0.7 * h)
        self.assertAlmostEqual(sub.dxf.insert[1], big.dxf.insert[1] - 0.06 * h)
        self.assertAlmostEqual(after.dxf.insert[0], sub.dxf.insert[0] + 0.7 * 0.49 * h)
        self.assertAlmostEqual(after.dxf.insert[1], big.dxf.insert[1])
        m_at = values.index("10 m")
        self.assertEqual(values[m_at + 1], "2")
        line, sup = texts[m_at][1], texts[m_at + 1][1]
        self.assertAlmostEqual(sup.dxf.height, 0.49 * h)
        self.assertAlmostEqual(sup.dxf.insert[0], line.dxf.insert[0] + 4 * 0.7 * h)
        self.assertAlmostEqual(sup.dxf.insert[1], line.dxf.insert[1] + 0.57 * h)
        # Underline as TEXT's own toggle.
        self.assertIn("备注：%%u现场复核", values)

        # A wrapped cell: a centred TEXT per line, 5/3 of the height apart, the frame's bottom
        # on the MTEXT's insertion point.
        wrapped = texts_of(drawn["r12-wrap.xlsx", "R12"])
        m = drawn["r12-wrap.xlsx", "R2000"].modelspace().query("MTEXT")[0]
        self.assertEqual(m.dxf.attachment_point, 8)
        h = m.dxf.char_height
        self.assertEqual([v for v, _ in wrapped], ["one two", "three four", "five six", "seven"])
        for i, (_, text) in enumerate(wrapped):
            self.assertEqual(text.dxf.halign, 1)
            self.assertAlmostEqual(text.dxf.height, h)
            self.assertAlmostEqual(text.dxf.align_point[0], m.dxf.insert[0])
            self.assertAlmostEqual(text.dxf.align_point[1], m.dxf.insert[1] + (3 - i) * 5 / 3 * h)

        # The project's own reader takes the R12 drawing back as a table.
        status, _, stderr = run("cad2excel", "--drawing", work("materials-R12.dxf"), "--out",
                                work("materials-R12.xlsx"), "--pick", "-1,101", "--pick", "201,-1")
        self.assertEqual(status, 0, stderr)
        cells = [c for row in openpyxl.load_workbook(work("materials-R12.xlsx")).active.iter_rows(
            values_only=True) for c in row if c is not None]
        self.assertIn("P.O 42.5", cells)

    def test_border_colours_as_the_sheet_shows_them(self):
        # One framed cell per way a workbook states a colour (tests/fixtures/make_border_colours.py).
        out = work("border-colours.dxf")
        status, _, stderr = run("excel2cad", "--sheet", sample("border-colours.xlsx"), "--out", out,
                                "--pick", "0,90", "--pick", "60,0", "--border-colours")
        self.assertEqual(status, 0, stderr)
        msp = audited(out).modelspace()
        labels = {e.dxf.insert.y: caret_decode(e.text) for e in msp.query("MTEXT")}
        # Every line goes with the text nearest across it: its own cell's.
        colours = {}
        for p in msp.query("POLYLINE"):
            ys = [v.dxf.location.y for v in p.vertices]
            middle = (min(ys) + max(ys)) / 2
            label = labels[min(labels, key=lambda y: abs(y - middle))]
            colours.setdefault(label, []).append(p.dxf.color)
        self.assertEqual(colours, {
            "black": [7] * 4,                    # the foreground, not red
            "red": [1] * 4,
            "accent 1, lighter 40%": [151] * 4,  # 95B3D7 in the file's theme
            "indexed orange": [30] * 4,          # FF6600
            "automatic": [256] * 4,              # by layer
        })


class CadToExcel(unittest.TestCase):
    def test_texts_of_a_drawing_made_by_another_program(self):
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        for r, row in enumerate([("Item", "Qty"), ("Bolt M12", "40"), ("Nut", "40")]):
            for c, text in enumerate(row):
                msp.add_text(text, dxfattribs={"insert": (c * 50, 100 - r * 10), "height": 3})
        msp.add_line((0, 0), (100, 0))
        src = work("parts.dxf")
        doc.saveas(src)
        out = work("parts.xlsx")
        status, stdout, stderr = run("cad2excel", "--drawing", src, "--out", out, "--pick",
                                     "-5,110", "--pick", "120,60", "--start-column", "2",
                                     "--start-row", "3")
        self.assertEqual(status, 0, stderr)
        self.assertIn("B3:C5", stdout)
        ws = openpyxl.load_workbook(out).active
        self.assertEqual([[c.value for c in row] for row in ws["B3:C5"]],
                         [["Item", "Qty"], ["Bolt M12", 40], ["Nut", 40]])

    def test_sheet_to_drawing_to_sheet(self):
        book = openpyxl.Workbook()
        ws = book.active
        rows = [["编号", "名称", "长度"], ["1", "梁", "6.5"], ["2", "柱", "3.2"]]
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                ws.cell(r, c, value)
        ws.sheet_view.selection[0].sqref = "A1:C3"
        src = work("plain.xlsx")
        book.save(src)
        drawing = work("plain.dxf")
        status, _, stderr = run("excel2cad", "--sheet", src, "--out", drawing, "--pick", "0,60",
                                "--pick", "150,0")
        self.assertEqual(status, 0, stderr)
        self.assertEqual(sorted(drawn_texts(audited(drawing))), sorted(sum(rows, [])))
        back = work("plain-back.xlsx")
        status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", back, "--pick",
                                "-1,61", "--pick", "151,-1")
        self.assertEqual(status, 0, stderr)
        ws = openpyxl.load_workbook(back).active
        self.assertEqual([[str(c.value) for c in row] for row in ws["A1:C3"]], rows)


    def test_rotated_fitted_far_and_two_byte_texts(self):
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        msp.add_mtext("Length", dxfattribs={"insert": (101, 108), "char_height": 2.5,
                                            "rotation": 90})
        msp.add_text("Qty", dxfattribs={"insert": (110, 110), "height": 2.5})
        msp.add_text("12", dxfattribs={"insert": (100, 100), "height": 2.5})
        msp.add_text("3", dxfattribs={"insert": (110, 100), "height": 2.5})
        msp.add_text("Description of work", dxfattribs={"height": 2.5}).set_placement(
            (101, 90), (108, 90), align=TextEntityAlignment.FIT)
        # Far below the table, and ending in 倉, whose second byte is "}".
        msp.add_mtext("\\A1;注：倉", dxfattribs={"insert": (100, 10), "char_height": 2.5})
        src = work("covered.dxf")
        doc.saveas(src)
        out = work("covered.xlsx")
        status, _, stderr = run("cad2excel", "--drawing", src, "--out", out, "--pick", "95,125",
                                "--pick", "120,5")
        self.assertEqual(status, 0, stderr)
        ws = openpyxl.load_workbook(out).active
        self.assertEqual([[c.value for c in row] for row in ws["A1:B4"]],
                         [["Length", "Qty"], [12, 3], ["Description of work", None],
                          ["注：倉", None]])
        self.assertEqual(ws.row_dimensions[3].height, 409.5)

    def test_codes_of_drawn_texts_come_back_as_cell_texts_and_runs(self):
        editor = MTextEditor("ab")
        editor.underline("und")
        editor.stack("1", "2", "^")
        editor.append("x")
        editor.stack("3", "4", "/")
        editor.color("red")
        editor.append("c" + MTextEditor.NEW_PARAGRAPH)
        editor.font("Arial")
        editor.append("f")
        editor.overline("o")
        editor.strike_through("s")
        mtexts = [
            ("Note; see detail 3; typ.", "Note; see detail 3; typ."),
            ("ML \\S1/2;", "ML 1/2"),
            ("H\\S^2;O", "H_[2]O"),
            ("{\\C1;red} blk", "red blk"),
            ("a\\Pb\\Lc\\ld\\Oe\\o\\~f", "a\nb~[c]de\u00a0f"),
            ("10 m\\A1;{\\H0.7x;\\S2^;}", "10 m^[2]"),
            ("{\\fArial|b1;{\\H2x;{\\L\\S1#4;}}}\\\\ \\{\\}", "~[1/4]\\ {}"),
            ("\\U+00D812 \\M+5D6D0", "\u00d812 \u4e2d"),
            (str(editor), "ab~[und]^[1]_[2]x3/4c\nfos"),
        ]
        texts = [
            ("%%c12@150", "\u00d812@150"),
            ("45%%d %%p0.5 100%%%", "45\u00b0 \u00b10.5 100%"),
            ("a%%ub%%uc", "a~[b]c"),
            ("As (mm\u00b2) \u00d812 \u00bd \u00a5 fa\u00e7ade \ud55c\uad6d\uc5b4",
             "As (mm\u00b2) \u00d812 \u00bd \u00a5 fa\u00e7ade \ud55c\uad6d\uc5b4"),
        ]
        for version in ("R12", "R2000", "R2010", "R2018"):
            with self.subTest(version=version):
                doc = ezdxf.new(version)
                msp = doc.modelspace()
                cases = texts if version == "R12" else texts + mtexts
                for i, (drawn, _) in enumerate(cases):
                    where = {"insert": (0, 200 - 10 * i)}
                    if version == "R12" or (drawn, _) in texts:
                        msp.add_text(drawn, dxfattribs=dict(where, height=2.5))
                    else:
                        msp.add_mtext(drawn, dxfattribs=dict(where, char_height=2.5))
                src = work("codes-%s.dxf" % version)
                doc.saveas(src)
                out = work("codes-%s.xlsx" % version)
                status, _, stderr = run("cad2excel", "--drawing", src, "--out", out, "--pick",
                                        "-5,210", "--pick", "200,0")
                self.assertEqual(status, 0, stderr)
                looks = rich_looks(out)
                self.assertEqual([looks.get("A%d" % (i + 1)) for i in range(len(cases))],
                                 [expected for _, expected in cases])

    def test_texts_in_one_cell_are_joined_and_told(self):
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        # "middle" overlaps both lines, so that all four texts make one row.
        for text, x, y in (("left", 100, 100.5), ("right", 104, 100), ("above", 100, 103.2),
                           ("middle", 120, 101.5)):
            msp.add_text(text, dxfattribs={"insert": (x, y), "height": 2.5})
        src = work("joined.dxf")
        doc.saveas(src)
        out = work("joined.xlsx")
        status, stdout, stderr = run("cad2excel", "--drawing", src, "--out", out, "--pick",
                                     "95,110", "--pick", "130,95")
        self.assertEqual(status, 0, stderr)
        self.assertIn("1个单元格里有多个文字", stderr)
        ws = openpyxl.load_workbook(out).active
        self.assertEqual([ws["A1"].value, ws["B1"].value], ["above\nleft right", "middle"])

    def test_sheets_drawn_by_excel_to_cad_come_back_as_they_were(self):
        def fill(ws):
            rows = [["Item", "Size", "Qty", "Rate"],
                    ["010101001001", "\u00d812@150", 12.0, 0.03],
                    ["010101001002", "10 m2", 1520, 0.125],
                    ["H2O", "\u00bd fa\u00e7ade", -3.5, 1.0],
                    ["See note", "\ud55c\uad6d\uc5b4 \u00a5", 7, 0.5]]
            # A table as drawn tables are: ruled, so that its lines give the grid back (a
            # code wider than its column runs on over the next one, as in the sheet).
            for r, row in enumerate(rows, start=1):
                for c, value in enumerate(row, start=1):
                    ws.cell(r, c, value).border = Border(left=THIN, right=THIN, top=THIN,
                                                         bottom=THIN)
            for r in range(2, 6):
                ws.cell(r, 3).number_format = "#,##0.00" if r == 3 else "0.00"
                ws.cell(r, 4).number_format = "0.0%"
            ws.column_dimensions["B"].width = 24
        src = with_rich_texts(saved_sheet("scripts.xlsx", fill, "A1:D5"), {
            "10 m2": [("10 m", None, False), ("2", "superscript", False)],
            "H2O": [("H", None, False), ("2", "subscript", False), ("O", None, False)],
            "See note": [("See ", None, False), ("note", None, True)]})
        for sheet, area in ((src, "A1:D5"), (sample("materials.xlsx"), "B2:D7")):
            with self.subTest(sheet=os.path.basename(sheet)):
                drawing = work("back-and-forth.dxf")
                status, _, stderr = run("excel2cad", "--sheet", sheet, "--out", drawing,
                                        "--pick", "0,100", "--pick", "200,0")
                self.assertEqual(status, 0, stderr)
                back = work("back-and-forth.xlsx")
                status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", back,
                                        "--pick", "-1,101", "--pick", "201,-1")
                self.assertEqual(status, 0, stderr)
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    self.assertEqual(shown_rows(back, "A1:J10"), shown_rows(sheet, area))


THIN = Side(style="thin")


def bordered(ws, area):
    """Thin borders on every side of every cell of `area`."""
    for row in ws[area]:
        for c in row:
            c.border = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)


def door_schedule(ws):
    ws["B2"] = "Door schedule"
    rows = [["Mark", "Width", "Height", "Type", "Finish"],
            ["D01", 900, 2100, "Single leaf", "Oak veneer"],
            ["D02", 1200, 2100, "Double leaf", "Painted"],
            ["D03", 800, 2000, "Sliding", "Glazed"]]
    for r, row in enumerate(rows, start=3):
        for c, value in enumerate(row, start=2):
            cell = ws.cell(r, c, value)
            if r == 3:
                cell.alignment = Alignment(horizontal="center")
            elif isinstance(value, int):
                cell.alignment = Alignment(horizontal="right")
            else:
                cell.alignment = Alignment(horizontal="left")
    ws.merge_cells("B2:F2")
    for column, width in zip("BCDEF", (10, 14, 14, 20, 20)):
        ws.column_dimensions[column].width = width
    bordered(ws, "B2:F6")


def bill_of_quantities(ws):
    """Ten columns under centred heads, section rows merged across, two-line descriptions."""
    heads = ["No.", "Code", "Description", "Unit", "Qty", "Rate", "Amount", "Labour", "Plant",
             "Note"]
    for c, value in enumerate(heads, start=1):
        ws.cell(1, c, value).alignment = Alignment(horizontal="center")
    rows = ["1 Earthworks",
            [1.1, "010101", "Excavation\nin rock", "m3", 120, 35.5, 4260, 1200, 800, None],
            [1.2, "010102", "Backfill", "m3", 80, 12, 960, 400, 100, "compacted"],
            "2 Concrete",
            [2.1, "010501", "C30 slab\n200 thick", "m2", 250, 88, 22000, 5000, 1500, None]]
    for r, row in enumerate(rows, start=2):
        if isinstance(row, str):
            ws.cell(r, 1, row)
            ws.merge_cells(start_row=r, start_column=1, end_row=r, end_column=10)
            continue
        for c, value in enumerate(row, start=1):
            ws.cell(r, c, value)
        ws.cell(r, 3).alignment = Alignment(wrap_text=True)
        ws.row_dimensions[r].height = 30
    for column, width in zip("ABCDEFGHIJ", (5, 8, 18, 5, 6, 7, 9, 8, 7, 11)):
        ws.column_dimensions[column].width = width
    bordered(ws, "A1:J6")


def merged_shapes(ws):
    for r in range(1, 7):
        for c in range(1, 6):
            ws.cell(r, c, "%s%d" % ("ABCDE"[c - 1], r))
    for ref in ("A1:E1", "A2:A5", "B3:C4", "D2:E2", "D5:E6", "B6:C6"):
        ws.merge_cells(ref)
    ws.row_dimensions[3].height = 36
    ws.column_dimensions["C"].width = 20
    bordered(ws, "A1:E6")


def column_pixels(ws, first, count):
    """Each column's width in pixels, as the spreadsheet shows it (64 unless set)."""
    out = []
    for c in range(first, first + count):
        pixels = 64
        for dim in ws.column_dimensions.values():
            if dim.min and dim.max and dim.min <= c <= dim.max and dim.width:
                pixels = int(((256 * dim.width + int(128 / 7)) / 256) * 7)
        out.append(pixels)
    return out


class TablesReadByTheirLines(unittest.TestCase):
    def back_and_forth(self, sheet, area):
        drawing = work("lined.dxf")
        status, _, stderr = run("excel2cad", "--sheet", sheet, "--out", drawing, "--pick",
                                "0,100", "--pick", "200,0")
        self.assertEqual(status, 0, stderr)
        back = work("lined.xlsx")
        status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", back, "--pick",
                                "-1,101", "--pick", "201,-1")
        self.assertEqual(status, 0, stderr)
        return drawing, back

    def test_round_trips_give_back_cells_merges_runs_and_widths(self):
        boq = with_rich_texts(saved_sheet("boq.xlsx", bill_of_quantities, "A1:J6"), {
            "m3": [("m", None, False), ("3", "superscript", False)],
            "m2": [("m", None, False), ("2", "superscript", False)]})
        cases = [(sample("materials.xlsx"), "B2:D7"),
                 (saved_sheet("doors.xlsx", door_schedule, "B2:F6"), "B2:F6"),
                 (boq, "A1:J6"),
                 (saved_sheet("shapes.xlsx", merged_shapes, "A1:E6"), "A1:E6")]
        for sheet, area in cases:
            with self.subTest(sheet=os.path.basename(sheet)), warnings.catch_warnings():
                warnings.simplefilter("ignore")
                _, back = self.back_and_forth(sheet, area)
                source = openpyxl.load_workbook(sheet).active
                result = openpyxl.load_workbook(back).active
                (c0, r0, c1, r1) = range_boundaries(area)
                self.assertEqual((result.max_row, result.max_column),
                                 (r1 - r0 + 1, c1 - c0 + 1))
                moved = sorted(str(m) for m in source.merged_cells.ranges)
                shifted = []
                for m in source.merged_cells.ranges:
                    a, b, c, d = m.bounds
                    shifted.append("%s%d:%s%d" % (get_column_letter(a - c0 + 1), b - r0 + 1,
                                                  get_column_letter(c - c0 + 1), d - r0 + 1))
                self.assertEqual(sorted(str(m) for m in result.merged_cells.ranges),
                                 sorted(shifted), moved)
                last = "%s%d" % (get_column_letter(c1 - c0 + 1), r1 - r0 + 1)
                self.assertEqual(shown_rows(back, "A1:" + last), shown_rows(sheet, area))
                want = column_pixels(source, c0, c1 - c0 + 1)
                got = column_pixels(result, 1, c1 - c0 + 1)
                for w, g in zip(want, got):
                    self.assertAlmostEqual(g / got[0], w / want[0], delta=0.05 * w / want[0])

    def test_grid_from_texts_splits_what_the_lines_hold_together(self):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            drawing, _ = self.back_and_forth(saved_sheet("doors.xlsx", door_schedule, "B2:F6"),
                                             "B2:F6")
        out = work("doors-texts.xlsx")
        status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", out, "--pick",
                                "-1,101", "--pick", "201,-1", "--grid", "texts")
        self.assertEqual(status, 0, stderr)
        ws = openpyxl.load_workbook(out).active
        self.assertGreater(ws.max_column, 5)
        self.assertEqual(list(ws.merged_cells.ranges), [])
        status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", out, "--pick",
                                "-1,101", "--pick", "201,-1", "--grid", "rows")
        self.assertEqual(status, 2)
        self.assertIn("--grid takes one of lines, texts", stderr)

    def test_tables_drawn_by_ezdxf(self):
        """A LINE grid with MTEXT in all nine attachments and a title above, an LWPOLYLINE
        frame with TEXT cells and a note below, and the same table turned by 30 degrees."""
        attachments = [[1, 2, 3], [4, 5, 6], [7, 8, 9]]

        def draw(msp, turn, frame):
            m = Matrix44.z_rotate(math.radians(turn))
            xs, ys = [0, 30, 70, 100], [60, 40, 20, 0]

            def at(x, y):
                return tuple(m.transform((x, y, 0)))[:2]

            if frame:
                msp.add_lwpolyline([at(0, 60), at(100, 60), at(100, 0), at(0, 0)], close=True)
                inner_x, inner_y = xs[1:-1], ys[1:-1]
            else:
                inner_x, inner_y = xs, ys
            for x in inner_x:
                msp.add_line(at(x, 60), at(x, 0))
            for y in inner_y:
                msp.add_line(at(0, y), at(100, y))
            for r in range(3):
                for c in range(3):
                    ap = attachments[r][c]
                    # The attachment point sits at the matching place of the cell.
                    x = xs[c] + 2 + (ap - 1) % 3 * (xs[c + 1] - xs[c] - 4) / 2
                    y = ys[r] - 2 - (ap - 1) // 3 * (ys[r] - ys[r + 1] - 4) / 2
                    msp.add_mtext("r%dc%d" % (r + 1, c + 1), dxfattribs={
                        "insert": at(x, y), "char_height": 2.5, "attachment_point": ap,
                        "rotation": turn})
            msp.add_text("Schedule", dxfattribs={"insert": at(0, 65), "height": 3,
                                                 "rotation": turn})
            msp.add_text("Note", dxfattribs={"insert": at(0, -8), "height": 2.5,
                                             "rotation": turn})

        expected = [["Schedule", None, None]] + [
            ["r%dc%d" % (r, c) for c in range(1, 4)] for r in range(1, 4)] + [
            ["Note", None, None]]
        for version, turn, frame in (("R2000", 0, False), ("R2018", 0, True),
                                     ("R2010", 30, True)):
            with self.subTest(version=version, turn=turn, frame=frame):
                doc = ezdxf.new(version)
                draw(doc.modelspace(), turn, frame)
                src = work("lines-%s.dxf" % version)
                doc.saveas(src)
                out = work("lines-%s.xlsx" % version)
                status, _, stderr = run("cad2excel", "--drawing", src, "--out", out, "--pick",
                                        "-50,130", "--pick", "130,-20")
                self.assertEqual(status, 0, stderr)
                ws = openpyxl.load_workbook(out).active
                self.assertEqual([[c.value for c in row] for row in ws["A1:C5"]], expected)
                self.assertEqual((ws.max_row, ws.max_column), (5, 3))
                heights = [ws.row_dimensions[r].height for r in range(2, 5)]
                for h in heights:
                    self.assertAlmostEqual(h, 15.0, places=6)
                widths = column_pixels(ws, 1, 3)
                self.assertAlmostEqual(widths[1] / widths[0], 40 / 30, delta=0.05 * 40 / 30)


class WordToCad(unittest.TestCase):
    def test_chinese_text_laid_out_in_rows(self):
        out = work("notes.dxf")
        status, stdout, stderr = run("word2cad", "--text", sample("site-notes.txt"), "--out", out,
                                     "--pick", "0,50", "--pick", "120,0")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        texts = sorted(doc.modelspace().query("TEXT"), key=lambda t: -t.dxf.insert[1])
        self.assertGreater(len(texts), 1)
        rows = [caret_decode(t.dxf.text) for t in texts]
        with open(sample("site-notes.txt"), encoding="utf-8") as f:
            paragraphs = [p for p in f.read().split("\n") if p]
        # Every paragraph starts a row of its own, and no row holds a control character.
        self.assertEqual("".join(rows), "".join(paragraphs))
        starts = [sum(len(p) for p in paragraphs[:k]) for k in range(len(paragraphs))]
        row_starts = [sum(len(r) for r in rows[:k]) for k in range(len(rows))]
        self.assertTrue(set(starts) <= set(row_starts), (starts, row_starts))
        self.assertFalse(any(ord(c) < 32 for r in rows for c in r), rows)
        self.assertTrue(all(t.dxf.insert[0] == 0 for t in texts))

    def test_characters_outside_the_code_page_arrive_row_by_row(self):
        paragraphs = ["Ø12@150 façade", "한국어 텍스트", "½ ¥ m²"]
        text = work("unicode.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n".join(paragraphs) + "\n")
        document = work("unicode.docx")
        with zipfile.ZipFile(sample("site-notes.docx")) as z, \
                zipfile.ZipFile(document, "w") as out:
            for info in z.infolist():
                data = z.read(info.filename)
                if info.filename == "word/document.xml":
                    body = "".join('<w:p><w:r><w:t xml:space="preserve">%s</w:t></w:r></w:p>' % p
                                   for p in paragraphs)
                    data = (data.decode().split("<w:body>")[0] + "<w:body>" + body +
                            "<w:sectPr/></w:body></w:document>").encode()
                out.writestr(info, data)
        for version, src in (("R12", text), ("R2000", document), ("R2018", text),
                             ("R2018", document)):
            with self.subTest(version=version, source=os.path.basename(src)):
                target = work("unicode-%s.dxf" % version)
                ezdxf.new(version).saveas(target)
                out = work("unicode-%s-out.dxf" % version)
                status, _, stderr = run("word2cad", "--text", src, "--drawing", target,
                                        "--out", out, "--pick", "0,50", "--pick", "300,0")
                self.assertEqual(status, 0, stderr)
                texts = sorted(audited(out).modelspace().query("TEXT"),
                               key=lambda t: -t.dxf.insert[1])
                rows = [caret_decode(ezdxf.decode_dxf_unicode(t.dxf.text)) for t in texts]
                self.assertEqual(rows, paragraphs)


    def test_rows_never_split_a_character_whose_second_byte_is_low(self):
        src = work("low-second-bytes.txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write("丂a丂丂侤b" * 8 + "\n")  # 丂 is 81 40, 侤 82 40
        out = work("low-second-bytes.dxf")
        status, _, stderr = run("word2cad", "--text", src, "--out", out, "--pick", "0,50",
                                "--pick", "120,0")
        self.assertEqual(status, 0, stderr)
        texts = sorted(audited(out).modelspace().query("TEXT"), key=lambda t: -t.dxf.insert[1])
        rows = [caret_decode(t.dxf.text) for t in texts]
        self.assertGreater(len(rows), 1)
        self.assertEqual("".join(rows), "丂a丂丂侤b" * 8)
        self.assertFalse(any("?" in r or r.startswith("@") for r in rows), rows)

    def test_text_that_does_not_fit_is_told_and_the_drawing_written(self):
        src = work("one-too-many.txt")
        with open(src, "w", encoding="utf-8") as f:
            # 300 bytes with the paragraph mark; the rectangle takes one row of 298 (its row
            # count 1.008 is rounded down).
            f.write("x" * 299 + "\n")
        out = work("one-too-many.dxf")
        status, stdout, stderr = run("word2cad", "--text", src, "--out", out, "--pick", "0,4.8",
                                     "--pick", "510,0")
        self.assertEqual(status, 0, stderr)
        self.assertIn("1个字符未放入", stderr)
        self.assertIn("1 rows of text", stdout)
        texts = audited(out).modelspace().query("TEXT")
        self.assertEqual([caret_decode(t.dxf.text) for t in texts], ["x" * 298])


class BadInput(unittest.TestCase):
    def expect(self, status, args, reason, out):
        got, _, stderr = run(*args)
        self.assertEqual(got, status, stderr)
        self.assertIn(reason, stderr)
        self.assertFalse(os.path.exists(out), "an output was written")

    def test_damaged_and_foreign_documents(self):
        truncated = work("truncated.xlsx")
        with open(sample("materials.xlsx"), "rb") as f:
            data = f.read()
        with open(truncated, "wb") as f:
            f.write(data[: len(data) // 2])
        foreign = work("foreign.xlsx")
        shutil.copy(sample("site-notes.txt"), foreign)
        cut = work("cut.dxf")
        with open(sample("survey.dxf"), "rb") as f:
            text = f.read()
        with open(cut, "wb") as f:
            f.write(text[: len(text) // 3])
        out = work("never.dxf")
        picks = ["--pick", "0,10", "--pick", "10,0"]
        self.expect(1, ["excel2cad", "--sheet", truncated, "--out", out, *picks], truncated, out)
        self.expect(1, ["excel2cad", "--sheet", foreign, "--out", out, *picks], foreign, out)
        self.expect(1, ["cad2excel", "--drawing", cut, "--out", work("never.xlsx"), *picks], cut,
                    work("never.xlsx"))

    def test_usage_errors(self):
        out = work("never.dxf")
        base = ["excel2cad", "--sheet", sample("materials.xlsx"), "--out", out]
        picks = ["--pick", "0,10", "--pick", "10,0"]
        self.expect(2, base + ["--range", "XFE1", *picks], "--range 'XFE1'", out)
        self.expect(2, base + ["--range", "A1048577", *picks], "--range 'A1048577'", out)
        self.expect(2, base + ["--set", "EditNowhere=1", *picks], "EditNowhere", out)
        self.expect(2, base + ["--frobnicate", *picks], "unknown option '--frobnicate'", out)
        self.expect(2, base + ["--pick", "0;10"], "--pick takes X,Y", out)

    def test_what_is_no_file_is_refused_unread(self):
        fifo = work("pipe.txt")
        if not os.path.exists(fifo):
            os.mkfifo(fifo)
        out = work("never.dxf")
        picks = ["--pick", "0,10", "--pick", "10,0"]
        # /dev/zero never ends and a FIFO waits for a writer: both are refused at once.
        self.expect(1, ["word2cad", "--text", "/dev/zero", "--out", out, *picks],
                    "it is a character device, not a file", out)
        self.expect(1, ["word2cad", "--text", fifo, "--out", out, *picks],
                    "it is a FIFO, not a file", out)
        self.expect(1, ["word2cad", "--text", WORK, "--out", out, *picks], "it is a directory", out)
        self.expect(1, ["excel2cad", "--sheet", sample("materials.xlsx"), "--options", "/dev/zero",
                        "--out", out, *picks], "It is a character device, not a file", out)
        self.expect(2, ["excel2cad", "--sheet", sample("materials.xlsx"), "--out", fifo, *picks],
                    "it is a FIFO, not a file", out)
        self.assertTrue(os.path.exists(fifo) and not os.path.isfile(fifo))

    def test_readable_flags_out_of_range_and_set_as_the_window_has_it(self):
        out = work("never.dxf")
        base = ["excel2cad", "--sheet", sample("materials.xlsx"), "--out", out,
                "--pick", "0,100", "--pick", "200,0"]
        for flag, value in [("--text-fill", "0"), ("--text-fill", "1e308"),
                            ("--text-width", "0")]:
            self.expect(2, base + [flag, value],
                        f"{flag} takes a number from 0.01 to 100 (got '{value}')", out)
        self.expect(2, ["cad2excel", "--drawing", sample("survey.dxf"), "--out", out,
                        "--pick", "0,110", "--pick", "130,60", "--start-row", "2147483648"],
                    "--start-row takes a whole number from 1 to 1048576", out)
        # --set checks no range: the run ends with its own error.
        got, _, stderr = run(*base, "--set", "CBXFillFactorExcel=0")
        self.assertEqual(got, 1, stderr)
        self.assertFalse(os.path.exists(out))

    def test_ctrl_c_while_drawing_ends_without_writing(self):
        book = openpyxl.Workbook()
        ws = book.active
        for r in range(1, 201):
            for c in range(1, 31):
                ws.cell(r, c, r * c)
        ws.sheet_view.selection[0].sqref = "A1:AD200"
        src = work("big.xlsx")
        book.save(src)
        out = work("big.dxf")
        p = subprocess.Popen([CLI, "excel2cad", "--sheet", src, "--out", out, "--pick", "0,100",
                              "--pick", "200,0", "--progress"], stderr=subprocess.PIPE)
        seen = b""
        while "正在制表".encode() not in seen:
            chunk = p.stderr.read1(4096)
            if not chunk:
                break
            seen += chunk
        p.send_signal(signal.SIGINT)
        p.stderr.read()
        p.stderr.close()
        self.assertEqual(p.wait(timeout=60), 3)
        self.assertFalse(os.path.exists(out))
        self.assertEqual([n for n in os.listdir(WORK) if n.startswith(".big.dxf")], [])

    def test_picks_running_out_end_without_converting(self):
        out = work("never.dxf")
        self.expect(3, ["excel2cad", "--sheet", sample("materials.xlsx"), "--out", out,
                        "--pick", "0,10"], "pick was aborted", out)
        self.expect(3, ["cad2excel", "--drawing", sample("survey.dxf"), "--out", out,
                        "--pick", "500,500", "--pick", "600,400"], "nothing was selected", out)


if __name__ == "__main__":
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    unittest.main(verbosity=2)
