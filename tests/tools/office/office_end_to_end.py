#!/usr/bin/python3
"""gridwell-cli against LibreOffice Calc and Writer started by gridwell-office under Xvfb, with
gridwell-cad on a private session bus: a workbook's selection drawn live and compared with the
same conversion on the file, a drawing's table rebuilt into Calc and saved, a Writer selection
laid out, the last active document of each kind, the order of the lookup, and LibreOffice killed
during a run; and a range's answers in Calc against its cells' own (office_range_answers).

Each LibreOffice has its own user profile and pipe and works on copies of the fixtures in a
temporary folder (it leaves lock files beside what it opens); it is ended with its whole process
group when its tests end, whatever their outcome.

usage: office_end_to_end.py GRIDWELL_CLI GRIDWELL_CAD GRIDWELL_OFFICE STANDIN_SERVER FIXTURES WORK
                           OFFICE_RANGE_ANSWERS
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

import ezdxf
import openpyxl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live"))
import same_document  # noqa: E402
import same_table  # noqa: E402

CLI, CAD, OFFICE, SERVER, FIXTURES, WORK, RANGE_ANSWERS = sys.argv[1:8]
del sys.argv[1:8]

PR_SET_PDEATHSIG = 1
BORDER_FLAGS = ["--border-widths", "0,0.35,0.7", "--border-colours"]


def die_with_the_test():
    ctypes.CDLL("libc.so.6").prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(condition, what, limit=60):
    end = time.monotonic() + limit
    while not condition():
        if time.monotonic() > end:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.05)


def end_process(process):
    if process.poll() is None:
        process.kill()
    process.wait()


class Desktop:
    """Xvfb and a session bus daemon for the whole run."""

    def __init__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write,),
                                     stderr=subprocess.DEVNULL, preexec_fn=die_with_the_test)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        if not display:
            raise SystemExit("Xvfb did not start")
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=die_with_the_test)
        address = self.bus.stdout.readline().decode().strip()
        self.runtime = tempfile.mkdtemp(prefix="gw-office-")
        self.env = dict(os.environ, DISPLAY=":" + display, DBUS_SESSION_BUS_ADDRESS=address,
                        XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="offscreen",
                        SAL_USE_VCLPLUGIN="gen")

    def close(self):
        for p in (self.bus, self.xvfb):
            end_process(p)
        self.bus.stdout.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


DESKTOP = None


class OfficeTest(unittest.TestCase):
    """One LibreOffice per test class, with its own profile, pipe and copies of the fixtures."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="gw-office-%s-" % cls.__name__)
        cls.env = dict(DESKTOP.env, GRIDWELL_OFFICE_PIPE="gw-test-%d-%s" % (os.getpid(),
                                                                            cls.__name__))
        for name in ("office-formats.xlsx", "materials.xlsx", "sheet-look.xlsx", "site-notes.docx",
                     "survey.dxf"):
            shutil.copy(os.path.join(FIXTURES, name), cls.folder)
        # The sheet ACAD→Excel writes into beside a table of its own: merged cells in the rows
        # whose heights it sets.
        shutil.copy(os.path.join(FIXTURES, "materials.xlsx"), os.path.join(cls.folder, "target.xlsx"))
        # LibreOffice's own messages go to a file that stays for a look after a failure.
        os.makedirs(WORK, exist_ok=True)
        cls.office_err = open(os.path.join(WORK, cls.__name__ + ".office.err"), "w+")
        cls.office = subprocess.Popen(
            [OFFICE, "--profile", os.path.join(cls.folder, "profile"), *cls.first_document()],
            env=cls.env, stdout=subprocess.PIPE, stderr=cls.office_err, text=True,
            preexec_fn=die_with_the_test)
        line = cls.office.stdout.readline()
        if "ready" not in line:
            cls.end_office()
            raise AssertionError("gridwell-office did not start LibreOffice: " + line)
        cls.group = int(line.rsplit("process group ", 1)[1].rstrip(")\n"))

    @classmethod
    def first_document(cls):
        return []

    @classmethod
    def end_office(cls):
        if cls.office.poll() is None:
            cls.office.terminate()
            try:
                cls.office.wait(timeout=15)
            except subprocess.TimeoutExpired:
                cls.office.kill()
        group = getattr(cls, "group", None)
        if group:
            try:
                os.killpg(group, signal.SIGKILL)
            except ProcessLookupError:
                pass
        end_process(cls.office)
        cls.office.stdout.close()
        cls.office_err.close()

    @classmethod
    def tearDownClass(cls):
        cls.end_office()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.work = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)

    def path(self, name):
        return os.path.join(self.work, name)

    def copy(self, name):
        return os.path.join(self.folder, name)

    def run_program(self, *args, timeout=120):
        p = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                           timeout=timeout)
        return p.returncode, p.stdout, p.stderr

    def cli(self, *args):
        return self.run_program(CLI, *args)

    def open(self, name, *select):
        status, _, err = self.run_program(OFFICE, self.copy(name), *select)
        self.assertEqual(status, 0, err)

    def start(self, program, *args):
        p = subprocess.Popen([program, *args], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, preexec_fn=die_with_the_test)
        self.addCleanup(end_process, p)
        return p

    def start_cad(self, *args):
        p = self.start(CAD, "--no-mouse", *args)
        wait_for(lambda: self.cli("call", "AutoCAD.Application", "Version")[0] == 0,
                 "gridwell-cad")
        return p

    def save_drawing(self, name):
        path = self.path(name)
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs", path)[0],
                         0)
        return path


class Conversions(OfficeTest):
    def test_excel2cad_live_draws_the_selected_range_as_the_file_run_does(self):
        for name, select in (("office-formats.xlsx", "B2:E7"), ("materials.xlsx", "B2:D7"),
                             ("sheet-look.xlsx", "B2:H7")):
            with self.subTest(name):
                self.open(name, "--select", select)
                cad = self.start_cad("--pick", "0,100", "--pick", "200,0")
                status, out, err = self.cli("excel2cad", "--live", *BORDER_FLAGS)
                self.assertEqual(status, 0, err)
                self.assertIn("entities added to Drawing1.dxf", out)
                live = self.save_drawing(name + ".live.dxf")
                end_process(cad)
                file = self.path(name + ".file.dxf")
                status, _, err = self.cli("excel2cad", "--sheet", os.path.join(FIXTURES, name),
                                          "--range", select, "--out", file, "--pick", "0,100",
                                          "--pick", "200,0", *BORDER_FLAGS)
                self.assertEqual(status, 0, err)
                self.assertEqual(same_table.differences(live, file, 0.02), [])
        # The fixture's every line style and colour, its runs and its CJK texts came through.
        drawing = ezdxf.readfile(self.path("office-formats.xlsx.live.dxf")).modelspace()
        texts = [e.text for e in drawing.query("MTEXT")]
        self.assertIn("日本語テキスト", texts)
        self.assertTrue(any("\\S^ 2;" in t for t in texts), texts)  # H₂O's subscript
        self.assertTrue(any("{\\L现场复核}" in t for t in texts), texts)
        colours = {e.dxf.color for e in drawing.query("POLYLINE")}
        self.assertGreaterEqual(len(colours), 6, colours)

    def test_cad2excel_live_rebuilds_a_drawing_table_in_calc_and_saves_it(self):
        self.open("target.xlsx")
        self.start_cad(self.copy("survey.dxf"), "--pick", "0,110", "--pick", "130,60")
        flags = ["--start-column", "6", "--start-row", "1", "--fit-columns", "--fit-rows"]
        status, out, err = self.cli("cad2excel", "--live", *flags)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, "cad2excel: table written to sheet 材料表 of target.xlsx in the "
                              "running spreadsheet\n")
        live = self.path("live.xlsx")
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.SaveAs", live),
                         (0, "", ""))
        file = self.path("file.xlsx")
        status, _, err = self.cli("cad2excel", "--drawing", os.path.join(FIXTURES, "survey.dxf"),
                                  "--out", file, "--pick", "0,110", "--pick", "130,60", *flags)
        self.assertEqual(status, 0, err)

        def table(path):
            ws = openpyxl.load_workbook(path).active
            return [(c.coordinate, c.value, c.number_format, c.alignment.horizontal,
                     c.alignment.vertical)
                    for row in ws.iter_rows(min_col=6) for c in row if c.value is not None]
        # Drawn numbers such as 1203.50 come back as numbers shown as drawn (format 0.00).
        self.assertEqual(table(live), table(file))
        self.assertIn("0.00", [cell[2] for cell in table(live)])
        self.assertGreater(len(table(live)), 6)
        # The workbook's own table is still there beside it.
        self.assertEqual(openpyxl.load_workbook(live).active["B2"].value, "材料表")

    def test_cad2excel_live_keeps_codes_runs_and_shown_values_in_calc(self):
        doc = ezdxf.new("R2018")
        msp = doc.modelspace()
        drawn = ["010101001001", "12.00", "1,520", "3%", "%%c12@150",
                 "10 m\\A1;{\\H0.7x;\\S2^;}", "H\\A1;{\\H0.7x;\\S^2;}O", "Note; see 3"]
        for i, text in enumerate(drawn):
            where = {"insert": (0, 100 - 10 * i)}
            if i < 5:
                msp.add_text(text, dxfattribs=dict(where, height=2.5))
            else:
                msp.add_mtext(text, dxfattribs=dict(where, insert=(0, 102.5 - 10 * i),
                                                    char_height=2.5))
        drawing = self.path("codes.dxf")
        doc.saveas(drawing)
        self.open("target.xlsx")
        picks = ["--pick", "-5,110", "--pick", "100,20"]
        self.start_cad(drawing, *picks)
        flags = ["--start-column", "10", "--start-row", "1"]
        status, _, err = self.cli("cad2excel", "--live", *flags)
        self.assertEqual(status, 0, err)
        live = self.path("live.xlsx")
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.SaveAs", live),
                         (0, "", ""))
        file = self.path("file.xlsx")
        status, _, err = self.cli("cad2excel", "--drawing", drawing, "--out", file, *picks,
                                  *flags)
        self.assertEqual(status, 0, err)

        def table(path):
            ws = openpyxl.load_workbook(path).active
            return [(c.value, c.number_format if not isinstance(c.value, str) else "text")
                    for row in ws.iter_rows(min_col=10) for c in row if c.value is not None]
        self.assertEqual(table(live), [
            ("010101001001", "text"), (12, "0.00"), (1520, "#,##0"), (0.03, "0%"),
            ("\u00d812@150", "text"), ("10 m2", "text"), ("H2O", "text"),
            ("Note; see 3", "text")])
        self.assertEqual(table(live), table(file))
        with zipfile.ZipFile(live) as z:
            strings = z.read("xl/sharedStrings.xml").decode()
        self.assertIn('vertAlign val="superscript"', strings)
        self.assertIn('vertAlign val="subscript"', strings)

    def test_cad2excel_live_reads_a_lined_table_into_calc_with_its_merged_cells(self):
        drawing = os.path.join(FIXTURES, "outputs", "materials-borders.dxf")
        self.open("target.xlsx")
        cad = self.start_cad(drawing, "--pick", "-1,101", "--pick", "201,-1")
        flags = ["--start-column", "6", "--start-row", "10"]
        status, _, err = self.cli("cad2excel", "--live", *flags)
        self.assertEqual(status, 0, err)
        end_process(cad)
        live = self.path("lined-live.xlsx")
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.SaveAs", live),
                         (0, "", ""))
        file = self.path("lined-file.xlsx")
        status, _, err = self.cli("cad2excel", "--drawing", drawing, "--out", file, "--pick",
                                  "-1,101", "--pick", "201,-1", *flags)
        self.assertEqual(status, 0, err)

        def table(path):
            ws = openpyxl.load_workbook(path).active
            cells = [(c.coordinate, c.value) for row in ws.iter_rows(min_col=6, min_row=10)
                     for c in row if c.value is not None]
            merged = sorted(str(r) for r in ws.merged_cells.ranges if r.min_row >= 10)
            return cells, merged
        self.assertEqual(table(live), table(file))
        self.assertEqual(table(live)[1], ["F10:H10", "F15:H15"])
        # The office keeps row heights in hundredths of a millimetre.
        heights = [[openpyxl.load_workbook(path).active.row_dimensions[r].height
                    for r in range(10, 16)] for path in (live, file)]
        for at_live, at_file in zip(*heights):
            self.assertAlmostEqual(at_live, at_file, delta=0.1)
        # Column widths keep the drawing's proportions in the office's units too.
        widths = [[openpyxl.load_workbook(path).active.column_dimensions[c].width for c in "FGH"]
                  for path in (live, file)]
        for w in widths:
            w[:] = [x / w[0] for x in w]
        for at_live, at_file in zip(*widths):
            self.assertAlmostEqual(at_live, at_file, delta=0.05 * at_file)


    def test_word2cad_live_lays_out_the_writer_selection(self):
        self.open("site-notes.docx", "--select", "5:60")
        self.assertEqual(self.cli("call", "Word.Application", "Selection.Text")[1][:3], "1. ")
        self.start_cad("--pick", "0,50", "--pick", "120,0")
        status, out, err = self.cli("word2cad", "--live", "--text-fill", "1.2")
        self.assertEqual(status, 0, err)
        live = self.save_drawing("live.dxf")
        file = self.path("file.dxf")
        status, _, err = self.cli("word2cad", "--text", os.path.join(FIXTURES, "site-notes.docx"),
                                  "--select", "5:60", "--out", file, "--pick", "0,50", "--pick",
                                  "120,0", "--text-fill", "1.2")
        self.assertEqual(status, 0, err)
        self.assertEqual(same_document.main(live, file), 0)

    def test_each_application_works_on_its_last_active_document(self):
        self.open("materials.xlsx")
        self.open("site-notes.docx")  # Writer is active now; Calc's last document stays
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.Name"),
                         (0, "materials.xlsx\n", ""))
        self.assertEqual(self.cli("call", "Word.Application", "ActiveDocument.Name"),
                         (0, "site-notes.docx\n", ""))
        self.open("office-formats.xlsx")
        self.assertEqual(self.cli("call", "excel.application.16", "ActiveWorkbook.Name"),
                         (0, "office-formats.xlsx\n", ""))

    def test_our_own_programs_on_the_bus_come_before_libreoffice(self):
        self.open("materials.xlsx")
        server = self.start(SERVER, "--sheet", self.copy("office-formats.xlsx"))
        # The stand-in's workbook has the sheet 格式, LibreOffice's active one 材料表.
        wait_for(lambda: self.cli("call", "Excel.Application", "ActiveSheet.Name")[1] ==
                 "格式\n", "the stand-in server")
        end_process(server)
        wait_for(lambda: self.cli("call", "Excel.Application", "ActiveSheet.Name")[1] ==
                 "材料表\n", "LibreOffice again")


class LockFiles(OfficeTest):
    """A LibreOffice lock file left beside a workbook by a LibreOffice that was killed."""

    def stale_lock(self, name):
        workbook = self.copy(name)
        shutil.copy(self.copy("materials.xlsx"), workbook)
        lock = os.path.join(self.folder, ".~lock.%s#" % name)
        with open(lock, "w") as f:
            f.write(",alice,desk7,13.12.2026 21:04,file:///home/alice/.config/libreoffice/4;")
        return workbook, lock

    def test_a_stale_lock_file_is_named_and_force_opens_the_workbook_anyway(self):
        workbook, lock = self.stale_lock("locked.xlsx")
        # Never a question in a dialog nobody sees: the answer comes at once.
        status, _, err = self.run_program(OFFICE, workbook, timeout=60)
        self.assertEqual(status, 1, err)
        self.assertIn(lock, err)
        self.assertIn("alice on desk7", err)
        self.assertIn("--force", err)
        self.assertTrue(os.path.exists(lock))
        self.assertNotEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.Name")[1],
                            "locked.xlsx\n")

        status, out, err = self.run_program(OFFICE, workbook, "--force", "--select", "B3:D6",
                                            timeout=60)
        self.assertEqual(status, 0, err)
        self.assertIn("removed its lock file " + lock, out)
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.Name"),
                         (0, "locked.xlsx\n", ""))
        # Opened again while this office holds it: its own lock, no question and no error.
        status, _, err = self.run_program(OFFICE, workbook, timeout=60)
        self.assertEqual(status, 0, err)

    def test_a_locked_workbook_is_refused_before_an_office_is_started(self):
        workbook, lock = self.stale_lock("locked-too.xlsx")
        env = dict(self.env, GRIDWELL_OFFICE_PIPE=self.env["GRIDWELL_OFFICE_PIPE"] + "-unused")
        p = subprocess.run([OFFICE, "--profile", os.path.join(self.folder, "other-profile"),
                            workbook], env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(p.returncode, 1, p.stderr)
        self.assertIn(lock, p.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "other-profile")))


class RangeAnswers(OfficeTest):
    """What Calc answers for a table, a row, a column or a span of characters against what its
    cells (characters) answer one by one, read through Gridwell's adapter: sheets of mixed formats,
    merged areas, lines, a hidden row and column and rich texts, which the program saves and opens
    in this office."""

    def test_a_range_answers_what_its_cells_answer_and_null_where_they_differ(self):
        status, out, err = self.run_program(RANGE_ANSWERS, self.work, timeout=300)
        self.assertEqual(status, 0, out + err)


class WithoutWorkbook(OfficeTest):
    """A LibreOffice with a text open and no workbook, then one killed during a run."""

    @classmethod
    def first_document(cls):
        return [os.path.join(cls.folder, "site-notes.docx")]

    def test_no_workbook_is_no_spreadsheet_and_a_killed_office_ends_the_run(self):
        self.assertEqual(self.cli("call", "Word.Application", "ActiveDocument.Name")[0], 0)
        status, _, err = self.cli("call", "Excel.Application", "Name")
        self.assertEqual((status, err), (1, "gridwell-cli: Operation unavailable: no running "
                                            "object is registered as 'Excel.Application'\n"))
        self.start_cad("--pick", "0,100", "--pick", "200,0")
        status, _, err = self.cli("excel2cad", "--live")
        self.assertEqual((status, err), (1, "gridwell-cli: Excel错误，你必须启动它！\n"))

        # A big selection, so that the run is still reading cells when LibreOffice is killed.
        wb = openpyxl.Workbook()
        for row in range(1, 61):
            wb.active.append(["单元 %d-%d" % (row, col) for col in range(1, 21)])
        wb.save(self.copy("big.xlsx"))
        self.open("big.xlsx", "--select", "A1:T60")
        run = subprocess.Popen([CLI, "excel2cad", "--live", "--progress"], env=self.env,
                               text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=die_with_the_test)
        self.addCleanup(end_process, run)
        run.stderr.read(1)  # the run reports its progress: it is reading the sheet
        os.killpg(self.group, signal.SIGKILL)
        _, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 1, err)
        self.assertIn("LibreOffice has gone", err)


class PolledStart(unittest.TestCase):
    """Callers that poll Gridwell's pipe every 0.1 s while gridwell-office starts LibreOffice, as
    a script waiting for it does."""

    def test_a_start_polled_every_tenth_of_a_second_survives_and_answers_the_selection_first(self):
        folder = tempfile.mkdtemp(prefix="gw-office-polled-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(os.path.join(FIXTURES, "materials.xlsx"), folder)
        env = dict(DESKTOP.env, GRIDWELL_OFFICE_PIPE="gw-test-%d-polled" % os.getpid())
        office_err = open(os.path.join(WORK, "PolledStart.office.err"), "w+")
        self.addCleanup(office_err.close)
        # A new profile: the start that takes longest, through the profile's first making.
        office = subprocess.Popen(
            [OFFICE, "--profile", os.path.join(folder, "profile"),
             os.path.join(folder, "materials.xlsx"), "--select", "B3:D6"],
            env=env, stdout=subprocess.PIPE, stderr=office_err, text=True,
            preexec_fn=die_with_the_test)
        group = []

        def end_office():
            if office.poll() is None:
                office.terminate()
                try:
                    office.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    office.kill()
            for g in group:
                try:
                    os.killpg(g, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            end_process(office)
            office.stdout.close()
        self.addCleanup(end_office)

        ready = []
        reader = threading.Thread(target=lambda: ready.append(office.stdout.readline()),
                                  daemon=True)
        reader.start()
        answers = []
        end = time.monotonic() + 120
        # Polled until the office says it is ready and then a few more times.
        while len([a for a in answers if a[0] == 0]) < 3 and time.monotonic() < end:
            p = subprocess.run([CLI, "call", "Excel.Application", "Selection.Address"], env=env,
                               capture_output=True, text=True, timeout=60)
            answers.append((p.returncode, p.stdout, p.stderr))
            if office.poll() is not None:
                break
            time.sleep(0.1)
        reader.join(timeout=60)
        self.assertTrue(ready and "ready" in ready[0], (ready, answers))
        group.append(int(ready[0].rsplit("process group ", 1)[1].rstrip(")\n")))
        self.assertIsNone(office.poll(), answers)
        for status, out, err in answers:
            # Before the office is ready a call finds none; once reachable, the selection.
            self.assertIn((status, out, err), [
                (1, "", "gridwell-cli: Operation unavailable: no running object is registered "
                        "as 'Excel.Application'\n"),
                (0, "$B$3:$D$6\n", "")])
        self.assertGreater(len(answers), 3, "the start was not polled")


if __name__ == "__main__":
    DESKTOP = Desktop()
    try:
        unittest.main()
    finally:
        DESKTOP.close()
