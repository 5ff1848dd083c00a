#!/usr/bin/python3
"""gridwell-cli against the programs running offscreen on a private session bus: gridwell-cad,
gridwell-sheet and gridwell-word. Live conversions, call, a ProgID claimed twice, a CAD
program killed during a run, Ctrl-C while a pick waits, and the protocol as another D-Bus
client sees it. Live results are compared with the same conversions run on files.

usage: live_end_to_end.py GRIDWELL_CLI GRIDWELL_CAD GRIDWELL_SHEET GRIDWELL_WORD SAMPLES_DIR
                          WORK_DIR
"""
import ctypes
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import dbus
import ezdxf
import openpyxl
from ezdxf.math import Matrix44

import same_document

CLI, CAD, SHEET, WORD, SAMPLES, WORK = sys.argv[1:7]
del sys.argv[1:7]

PR_SET_PDEATHSIG = 1

STATS_LINE = re.compile(r"^(\S+): (\d+) calls, [0-9.]+ s waiting$", re.M)


def call_counts(err):
    """The --stats lines of a run's stderr: [(ProgID, calls)] in their order."""
    return [(m.group(1), int(m.group(2))) for m in STATS_LINE.finditer(err)]


def die_with_the_test():
    """Programs started by a test end with it, even when the test runner kills it."""
    ctypes.CDLL("libc.so.6").prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def sample(name):
    return os.path.join(SAMPLES, name)


def wait_for(condition, what, limit=30):
    end = time.monotonic() + limit
    while not condition():
        if time.monotonic() > end:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.02)


class LiveTest(unittest.TestCase):
    """Each test has its own bus daemon, runtime folder and work folder."""

    def setUp(self):
        self.work = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        # A short path: a unix socket's address holds little more than 100 bytes.
        runtime = tempfile.mkdtemp(prefix="gw-live-")
        self.addCleanup(shutil.rmtree, runtime, True)
        daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=die_with_the_test)
        self.addCleanup(self.end, daemon)
        address = daemon.stdout.readline().decode().strip()
        self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime,
                        QT_QPA_PLATFORM="offscreen")

    def end(self, process):
        if process.poll() is None:
            process.kill()
        process.wait()
        for stream in (process.stdout, process.stderr, getattr(process, "err", None)):
            if stream:
                stream.close()

    def path(self, name):
        return os.path.join(self.work, name)

    def start(self, program, *args):
        """Starts a program on the test's bus; its stderr goes to a file (self.stderr_of)."""
        name = os.path.basename(program)
        err = open(self.path("%s.%d.err" % (name, len(os.listdir(self.work)))), "w+")
        p = subprocess.Popen([program, *args], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=err, preexec_fn=die_with_the_test)
        p.err = err
        self.addCleanup(self.end, p)
        return p

    @staticmethod
    def stderr_of(process):
        process.err.flush()
        with open(process.err.name) as f:
            return f.read()

    def cli(self, *args):
        p = subprocess.run([CLI, *args], env=self.env, capture_output=True, text=True,
                           timeout=120)
        return p.returncode, p.stdout, p.stderr

    def reachable(self, prog_id, member="Name"):
        return self.cli("call", prog_id, member)[0] == 0

    def start_cad(self, *args):
        p = self.start(CAD, *args)
        wait_for(lambda: self.reachable("AutoCAD.Application", "Version"), "gridwell-cad")
        return p

    def start_sheet(self, *args):
        p = self.start(SHEET, *args)
        wait_for(lambda: self.reachable("Excel.Application"), "gridwell-sheet")
        return p

    def start_word(self, *args):
        p = self.start(WORD, *args)
        wait_for(lambda: self.reachable("Word.Application"), "gridwell-word")
        return p

    def assertSameDocument(self, live, file):
        self.assertEqual(same_document.main(live, file), 0, "live and file runs differ")


class LiveConversions(LiveTest):
    def test_excel2cad_live_draws_what_the_file_run_draws(self):
        self.start_cad("--pick", "0,100", "--pick", "200,0", "--no-mouse")
        # The person's selection in the spreadsheet window is what is drawn.
        self.start_sheet(sample("materials.xlsx"), "--select", "B3:D6")
        flags = ["--border-widths", "0,0.35,0.7", "--border-colours", "--stats"]
        status, out, err = self.cli("excel2cad", "--live", *flags)
        self.assertEqual(status, 0, err)
        self.assertRegex(out, r"^excel2cad: \d+ entities added to Drawing1.dxf in the running CAD "
                              r"program\n$")
        # --stats: the calls into each program, counted at the caller, the same as on files.
        live_counts = call_counts(err)
        self.assertEqual(len(err.splitlines()), 2, err)
        self.assertEqual([prog_id for prog_id, _ in live_counts],
                         ["Excel.Application", "AutoCAD.Application"], err)
        self.assertTrue(all(calls > 0 for _, calls in live_counts), err)
        live = self.path("live.dxf")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs", live),
                         (0, "", ""))
        status, _, err = self.cli("excel2cad", "--sheet", sample("materials.xlsx"), "--range",
                                  "B3:D6", "--out", self.path("file.dxf"), "--pick", "0,100",
                                  "--pick", "200,0", *flags)
        self.assertEqual(status, 0, err)
        self.assertEqual(call_counts(err), live_counts)
        self.assertSameDocument(live, self.path("file.dxf"))
        self.assertEqual(len(ezdxf.readfile(live).modelspace().query("MTEXT")), 12)

    def test_excel2cad_live_draws_another_programs_workbook_as_the_file_run_does(self):
        # General alignments, a heavier shared rule, hidden rows and columns, escaped texts,
        # one-line texts: the running spreadsheet answers as the file run's does.
        self.start_cad("--pick", "0,75", "--pick", "300,0", "--no-mouse")
        self.start_sheet(sample("sheet-look.xlsx"), "--select", "B2:H7")
        flags = ["--border-widths", "0,0.35,0.7", "--border-colours"]
        status, _, err = self.cli("excel2cad", "--live", *flags)
        self.assertEqual(status, 0, err)
        live = self.path("look-live.dxf")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs", live),
                         (0, "", ""))
        status, _, err = self.cli("excel2cad", "--sheet", sample("sheet-look.xlsx"), "--out",
                                  self.path("look-file.dxf"), "--pick", "0,75", "--pick",
                                  "300,0", *flags)
        self.assertEqual(status, 0, err)
        self.assertSameDocument(live, self.path("look-file.dxf"))

    def test_cad2excel_live_writes_what_the_file_run_writes(self):
        self.start_cad(sample("survey.dxf"), "--pick", "0,110", "--pick", "130,60", "--no-mouse")
        self.start_sheet()  # a new workbook
        flags = ["--start-column", "2", "--start-row", "2", "--fit-columns"]
        status, out, err = self.cli("cad2excel", "--live", *flags)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, "cad2excel: table written to sheet Sheet1 of Book1 in the running "
                              "spreadsheet\n")
        live = self.path("live.xlsx")
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveWorkbook.SaveAs", live),
                         (0, "", ""))
        status, _, err = self.cli("cad2excel", "--drawing", sample("survey.dxf"), "--out",
                                  self.path("file.xlsx"), "--pick", "0,110", "--pick", "130,60",
                                  *flags)
        self.assertEqual(status, 0, err)
        self.assertSameDocument(live, self.path("file.xlsx"))

    def test_cad2excel_live_reads_the_tables_lines_as_the_file_run_does(self):
        """POLYLINE borders drawn by excel2cad; LINE and LWPOLYLINE lines of a table turned by
        30 degrees with MTEXT in it, drawn by ezdxf."""
        turned = self.path("turned.dxf")
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        m = Matrix44.z_rotate(math.radians(30))

        def at(x, y):
            return tuple(m.transform((x, y, 0)))[:2]

        msp.add_lwpolyline([at(0, 20), at(60, 20), at(60, 0), at(0, 0)], close=True)
        msp.add_line(at(0, 10), at(60, 10))
        msp.add_line(at(30, 10), at(30, 0))  # the upper row is one merged cell
        for text, x, y in (("Title", 25, 14), ("a", 2, 4), ("b", 50, 4)):
            msp.add_mtext(text, dxfattribs={"insert": at(x, y), "char_height": 2.5,
                                            "rotation": 30})
        doc.saveas(turned)
        cases = [(os.path.join(SAMPLES, "outputs", "materials-borders.dxf"), ["-1,101", "201,-1"],
                  ["A1:C1", "A6:C6"]),
                 (turned, ["-20,60", "60,-5"], ["A1:B1"])]
        for drawing, (first, second), merged in cases:
            with self.subTest(drawing=os.path.basename(drawing)):
                cad = self.start_cad(drawing, "--pick", first, "--pick", second, "--no-mouse")
                sheet = self.start_sheet()
                status, _, err = self.cli("cad2excel", "--live")
                self.assertEqual(status, 0, err)
                live = self.path("live.xlsx")
                self.assertEqual(
                    self.cli("call", "Excel.Application", "ActiveWorkbook.SaveAs", live),
                    (0, "", ""))
                status, _, err = self.cli("cad2excel", "--drawing", drawing, "--out",
                                          self.path("file.xlsx"), "--pick", first, "--pick",
                                          second)
                self.assertEqual(status, 0, err)
                self.assertSameDocument(live, self.path("file.xlsx"))
                ws = openpyxl.load_workbook(live).active
                self.assertEqual(sorted(str(r) for r in ws.merged_cells.ranges), merged)
                self.end(cad)
                self.end(sheet)

    def test_word2cad_live_lays_out_what_the_file_run_lays_out(self):
        self.start_cad("--pick", "0,50", "--pick", "120,0", "--no-mouse")
        self.start_word(sample("site-notes.docx"), "--select", "5:60")
        status, out, err = self.cli("word2cad", "--live", "--text-fill", "1.2")
        self.assertEqual(status, 0, err)
        self.assertIn("entities added to Drawing1.dxf", out)
        live = self.path("live.dxf")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs", live)[0],
                         0)
        status, _, err = self.cli("word2cad", "--text", sample("site-notes.docx"), "--select",
                                  "5:60", "--out", self.path("file.dxf"), "--pick", "0,50",
                                  "--pick", "120,0", "--text-fill", "1.2")
        self.assertEqual(status, 0, err)
        self.assertSameDocument(live, self.path("file.dxf"))

    def test_compatible_programs_in_place_of_the_applications_are_attached_and_told(self):
        # gridwell-cad and gridwell-word answer to compatible programs' ProgIDs alone.
        self.start(CAD, "--prog-id", "ZWCAD.Application", "--without-own-prog-id", "--pick",
                   "0,100", "--pick", "200,0", "--pick", "300,50", "--pick", "420,0",
                   "--no-mouse")
        wait_for(lambda: self.reachable("ZWCAD.Application", "Version"), "gridwell-cad")
        self.assertFalse(self.reachable("AutoCAD.Application", "Version"))
        self.start_sheet(sample("materials.xlsx"), "--select", "B3:D6")
        self.start(WORD, sample("site-notes.txt"), "--prog-id", "WPS.Application",
                   "--without-own-prog-id")
        wait_for(lambda: self.reachable("WPS.Application"), "gridwell-word")
        # A ProgID named alone that nothing runs under fails as a program that is not running.
        self.assertEqual(self.cli("excel2cad", "--live", "--cad-progid", "GCAD.Application"),
                         (1, "", "gridwell-cli: ACAD错误，你必须启动它！\n"))
        status, out, err = self.cli("excel2cad", "--live", "--progress", "--stats")
        self.assertEqual(status, 0, err)
        self.assertRegex(out, r"^excel2cad: \d+ entities added to Drawing1.dxf in the running CAD "
                              r"program, reached as ZWCAD.Application\n$")
        self.assertIn("\n兼容程序: ZWCAD.Application\n", "\n" + err)
        self.assertEqual([prog_id for prog_id, _ in call_counts(err)],
                         ["Excel.Application", "ZWCAD.Application"], err)
        status, out, err = self.cli("word2cad", "--live", "--cad-progid", "ZWCAD.Application")
        self.assertEqual(status, 0, err)
        self.assertRegex(out, r"^word2cad: \d+ entities added to Drawing1.dxf in the running CAD "
                              r"program, reached as ZWCAD.Application and WPS.Application\n$")
        self.assertEqual(self.cli("word2cad", "--live", "--word-progid", "Word.Application"),
                         (1, "", "gridwell-cli: Word错误，你必须启动它！\n"))

    def test_without_the_programs_a_live_run_fails_as_the_window_would(self):
        status, _, err = self.cli("excel2cad", "--live")
        self.assertEqual((status, err), (1, "gridwell-cli: ACAD错误，你必须启动它！\n"))
        self.start_cad("--no-mouse")
        status, _, err = self.cli("cad2excel", "--live")
        self.assertEqual((status, err), (1, "gridwell-cli: Excel错误，你必须启动它！\n"))

    def test_a_stopped_program_fails_a_run_once_within_the_time_limit(self):
        self.start_cad("--pick", "0,100", "--pick", "200,0", "--no-mouse")
        sheet = self.start_sheet(sample("materials.xlsx"))
        sheet.send_signal(signal.SIGSTOP)
        self.addCleanup(sheet.send_signal, signal.SIGCONT)
        limit = 2
        start = time.monotonic()
        p = subprocess.run([CLI, "excel2cad", "--live"], capture_output=True, text=True,
                           env=dict(self.env, GRIDWELL_CALL_TIMEOUT=str(limit)), timeout=60)
        self.assertLess(time.monotonic() - start, 2 * limit)
        self.assertEqual((p.returncode, p.stderr), (1, "gridwell-cli: Excel错误，你必须启动它！\n"))

    def test_an_aborted_pick_ends_without_converting(self):
        self.start_cad("--no-mouse")  # every pick aborted, as by Escape in the window
        self.start_sheet(sample("materials.xlsx"))
        status, _, err = self.cli("excel2cad", "--live")
        self.assertEqual(status, 3)
        self.assertIn("ended without converting: the pick was aborted", err)


class Call(LiveTest):
    def test_answers_as_text_numbers_and_kinds_and_errors_with_their_text(self):
        self.start_cad(sample("survey.dxf"), "--cad-version", "16.2s")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "Version"), (0, "16.2s\n", ""))
        self.assertEqual(self.cli("call", "autocad.application", "ActiveDocument.ModelSpace"),
                         (0, "ModelSpace\n", ""))
        status, count, _ = self.cli("call", "AutoCAD.Application",
                                    "ActiveDocument.ModelSpace.Count")
        self.assertEqual(status, 0)
        self.assertGreater(int(count), 10)
        # "0" reads as a number and is passed as one: the index of the first entity.
        status, kind, err = self.cli("call", "AutoCAD.Application", "ActiveDocument.ModelSpace.Item",
                                     "0")
        self.assertEqual(status, 0, err)
        self.assertEqual(kind, "MText\n")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "Frobnicate"),
                         (1, "", "gridwell-cli: Unknown name: Application has no member "
                                 "'Frobnicate'\n"))
        self.assertEqual(self.cli("call", "Excel.Application", "Name"),
                         (1, "", "gridwell-cli: Operation unavailable: no running object is "
                                 "registered as 'Excel.Application'\n"))
        self.assertEqual(self.cli("call", "AutoCAD.Application")[0], 2)


class Programs(LiveTest):
    def test_a_prog_id_claimed_twice_queues_and_takes_over(self):
        # Each program, told apart by what it answers: the version the CAD program reports,
        # the name of the workbook or document shown.
        cases = [
            (CAD, "gridwell-cad", "AutoCAD.Application", "Version",
             ["--cad-version", "first"], ["--cad-version", "second"], "first", "second"),
            (SHEET, "gridwell-sheet", "Excel.Application", "ActiveWorkbook.Name",
             [sample("materials.xlsx")], [], "materials.xlsx", "Book1"),
            (WORD, "gridwell-word", "Word.Application", "ActiveDocument.Name",
             [sample("site-notes.txt")], [sample("site-notes.docx")], "site-notes.txt",
             "site-notes.docx"),
        ]
        for program, name, prog_id, member, first_args, second_args, first, second in cases:
            with self.subTest(name):
                versioned = prog_id + ".16"
                first_p = self.start(program, *first_args, "--prog-id", versioned)
                wait_for(lambda: self.reachable(prog_id, member), name)
                second_p = self.start(program, *second_args)
                wait_for(lambda: "waits and takes over" in self.stderr_of(second_p),
                         "the queue notice")
                self.assertIn("%s: %s is served by another program; this one waits and takes "
                              "over when that one ends" % (name, prog_id),
                              self.stderr_of(second_p))
                self.assertEqual(self.cli("call", prog_id, member)[1], first + "\n")
                self.assertEqual(self.cli("call", versioned, member)[1], first + "\n")
                first_p.terminate()
                wait_for(lambda: self.cli("call", prog_id, member)[1] == second + "\n",
                         "the take-over")
                self.assertIn("%s: now serves %s" % (name, prog_id), self.stderr_of(second_p))
                self.assertEqual(self.cli("call", versioned, member)[0], 1)
                second_p.terminate()
                wait_for(lambda: not self.reachable(prog_id, member), "the end")

    def test_a_cad_program_killed_while_a_run_waits_ends_it_with_a_clear_error(self):
        cad = self.start_cad(sample("survey.dxf"))  # its picks wait for a click
        self.start_sheet()
        run = subprocess.Popen([CLI, "cad2excel", "--live"], env=self.env, text=True,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=die_with_the_test)
        self.addCleanup(self.end, run)
        # The run has made its selection sets (of texts and of lines), just before it asks for
        # the first point.
        wait_for(lambda: self.cli("call", "AutoCAD.Application",
                                  "ActiveDocument.SelectionSets.Count")[1] == "2\n",
                 "the run's selection sets")
        cad.kill()
        _, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertTrue(err.startswith("gridwell-cli: The program serving AutoCAD.Application has "
                                       "gone: "), err)

    def test_ctrl_c_while_a_pick_waits_ends_the_run_and_the_pick_for_the_next_run(self):
        self.start_cad(sample("survey.dxf"))
        self.start_sheet()
        # The second run finds the CAD program free: the first run's pick ended when that run
        # left the bus, though nobody clicked or pressed Escape in the window.
        for attempt in (1, 2):
            run = subprocess.Popen([CLI, "cad2excel", "--live"], env=self.env, text=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   preexec_fn=die_with_the_test)
            self.addCleanup(self.end, run)
            wait_for(lambda: self.cli("call", "AutoCAD.Application",
                                      "ActiveDocument.SelectionSets.Count")[1] == "2\n"
                     or run.poll() is not None, "the run's selection sets")
            run.send_signal(signal.SIGINT)
            _, err = run.communicate(timeout=60)
            self.assertEqual((run.returncode, err),
                             (3, "gridwell-cli: ended without converting: cancelled (Ctrl-C)\n"),
                             "run %d" % attempt)
            # The run let go of its selection sets on its way out.
            wait_for(lambda: self.cli("call", "AutoCAD.Application",
                                      "ActiveDocument.SelectionSets.Count")[1] == "0\n",
                     "the selection set's release")

    def test_a_run_while_another_runs_pick_waits_says_why_and_a_waiting_pick_is_told(self):
        self.start_cad(sample("survey.dxf"))  # its picks wait for a click
        self.start_sheet(sample("materials.xlsx"), "--select", "B3:C7")
        # --progress: what a terminal would show, the prompt once the pick waits among it.
        first = self.start(CLI, "excel2cad", "--live", "--progress")
        wait_for(lambda: "gridwell-cli: the CAD program waits for a pick: 请选择左上角：\n"
                 in self.stderr_of(first), "the first run's prompt")
        self.assertEqual(self.cli("cad2excel", "--live"),
                         (3, "", "gridwell-cli: ended without converting: the CAD program did "
                                 "not take the pick: Another pick is waiting for the user\n"))
        first.send_signal(signal.SIGINT)
        self.assertEqual(first.wait(timeout=60), 3)
        self.assertIn("cancelled (Ctrl-C)", self.stderr_of(first))


class Protocol(LiveTest):
    """What a D-Bus client of another make sees: the documented names, paths and methods."""

    def test_another_client_reaches_the_objects_through_the_daemon(self):
        self.start_cad("--cad-version", "R-test", "--prog-id", "AutoCAD.Application.16")
        bus = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])
        name = "org.gridwell.progid.autocad.application._316"
        root = bus.get_object(name, "/org/gridwell/Automation")
        program = dbus.Interface(root, "org.gridwell.Automation.Program")
        path = program.GetActiveObject("AutoCAD.Application.16")
        self.assertTrue(path.startswith("/org/gridwell/Automation/Application/"), path)
        self.assertTrue(program.PeerAddress().startswith("unix:path="))
        obj = bus.get_object(name, path)
        xml = obj.Introspect(dbus_interface="org.freedesktop.DBus.Introspectable")
        self.assertIn('<method name="Invoke">', xml)
        self.assertIn('<arg type="a{sv}" name="named" direction="in"/>', xml)
        invoke = dbus.Interface(obj, "org.gridwell.Automation.Object").Invoke
        result, outputs = invoke("Version", dbus.Byte(2), dbus.Array([], signature="v"),
                                 dbus.Dictionary({}, signature="sv"))
        self.assertEqual((result, list(outputs)), ("R-test", []))
        document, _ = invoke("ActiveDocument", dbus.Byte(2), dbus.Array([], signature="v"),
                             dbus.Dictionary({}, signature="sv"))
        self.assertTrue(document.startswith("/org/gridwell/Automation/Document/"), document)
        with self.assertRaises(dbus.exceptions.DBusException) as raised:
            invoke("Frobnicate", dbus.Byte(1), dbus.Array([], signature="v"),
                   dbus.Dictionary({}, signature="sv"))
        self.assertEqual(raised.exception.get_dbus_name(), "org.gridwell.Automation.Error")
        self.assertEqual(raised.exception.get_dbus_message(),
                         "Unknown name: Application has no member 'Frobnicate'")
        bus.close()


if __name__ == "__main__":
    unittest.main()
