#!/usr/bin/python3
"""End-to-end runs of gridwell-cli on small documents, whose outputs are opened by ezdxf and
openpyxl rather than by our own readers.

usage: cli_end_to_end.py GRIDWELL_CLI SAMPLES_DIR WORK_DIR
"""
import os
import shutil
import signal
import subprocess
import sys
import unittest
import zipfile

import ezdxf
import openpyxl
from ezdxf.tools.text import caret_decode

CLI, SAMPLES, WORK = sys.argv[1:4]
del sys.argv[1:4]


def run(*args):
    """Runs gridwell-cli; returns (exit status, stdout, stderr)."""
    p = subprocess.run([CLI, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def work(name):
    return os.path.join(WORK, name)


def sample(name):
    return os.path.join(SAMPLES, name)


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    return doc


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
        texts = [e.text for e in msp.query("MTEXT")]  # stacks keep their raw carets
        self.assertIn("材料表", texts)  # the merged title, once
        self.assertEqual(texts.count("材料表"), 1)
        self.assertIn("H\\A1;{\\H0.7x;\\S^2;}O", texts)
        self.assertIn("10 m\\A1;{\\H0.7x;\\S2^;}", texts)
        self.assertIn("备注：{\\L现场复核}", texts)
        self.assertIn("3.50", texts)  # the number format 0.00
        widths = {round(v.dxf.start_width, 2) for p in msp.query("POLYLINE") for v in p.vertices}
        self.assertTrue({0.0, 0.7} <= widths, widths)
        # The thick outline's top edge runs over the whole table as one polyline.
        tops = [p for p in msp.query("POLYLINE")
                if [tuple(v.dxf.location)[:2] for v in p.vertices] == [(0, 100), (200, 100)]]
        self.assertEqual(len(tops), 1)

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
        back = work("plain-back.xlsx")
        status, _, stderr = run("cad2excel", "--drawing", drawing, "--out", back, "--pick",
                                "-1,61", "--pick", "151,-1")
        self.assertEqual(status, 0, stderr)
        ws = openpyxl.load_workbook(back).active
        self.assertEqual([[str(c.value) for c in row] for row in ws["A1:C3"]], rows)


class WordToCad(unittest.TestCase):
    def test_chinese_text_laid_out_in_rows(self):
        out = work("notes.dxf")
        status, stdout, stderr = run("word2cad", "--text", sample("site-notes.txt"), "--out", out,
                                     "--pick", "0,50", "--pick", "120,0")
        self.assertEqual(status, 0, stderr)
        doc = audited(out)
        texts = sorted(doc.modelspace().query("TEXT"), key=lambda t: -t.dxf.insert[1])
        self.assertGreater(len(texts), 1)
        joined = "".join(caret_decode(t.dxf.text) for t in texts)
        with open(sample("site-notes.txt"), encoding="utf-8") as f:
            self.assertEqual(joined, f.read().replace("\n", "\r"))
        self.assertTrue(all(t.dxf.insert[0] == 0 for t in texts))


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
