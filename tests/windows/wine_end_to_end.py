#!/usr/bin/python3
"""The Windows build under Wine: gridwell-cli.exe against gridwell-standins.exe, two processes
meeting in the system's table of running objects through COM. Live conversions, call, a server
that ends, and the file verbs; results are compared with the Linux build's file conversions of
the same inputs.

usage: wine_end_to_end.py WINE WINDOWS_TOOLS_DIR LINUX_CLI SAMPLES_DIR WORK_DIR
(WINEPREFIX and the other Wine settings come from the environment: scripts/test-windows.sh)
"""
import os
import subprocess
import sys
import unittest

import ezdxf

import wine_programs
from wine_programs import WineTest, contents, sample, windows_path

wine_programs.take_arguments(sys.argv)
WINE = wine_programs.WINE
SAMPLES = wine_programs.SAMPLES


class CallAcrossProcesses(WineTest):
    def test_call_reads_the_running_programs_and_reports_their_errors(self):
        self.start_server("--new-sheet", "--word", sample("site-notes.txt"))
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveSheet.Name"),
                         (0, "Sheet1\n", ""))
        self.assertEqual(self.cli("call", "excel.application", "ActiveWorkbook.Name"),
                         (0, "Book1\n", ""))
        # Text with Chinese in it crosses as UTF-16 and comes out as UTF-8.
        status, out, err = self.cli("call", "Word.Application", "Selection.Text")
        self.assertEqual(status, 0, err)
        with open(os.path.join(SAMPLES, "site-notes.txt"), encoding="utf-8") as f:
            first_line = f.readline().strip()
        self.assertIn(first_line, out)
        # The server's own error text, and the system's for a program that is not there.
        status, _, err = self.cli("call", "Excel.Application", "ActiveSheet.NoSuchMember")
        self.assertEqual(status, 1)
        self.assertIn("NoSuchMember", err)
        status, _, err = self.cli("call", "AutoCAD.Application", "Version")
        self.assertEqual(status, 1)
        self.assertIn("AutoCAD.Application", err)

    def test_a_server_that_ends_leaves_nothing_registered(self):
        self.start_server("--new-sheet")
        self.assertEqual(self.cli("call", "Gridwell.StandinServer", "Quit")[0], 0)
        self.assertEqual(self.server.wait(timeout=30), 0)
        status, _, err = self.cli("call", "Excel.Application", "ActiveSheet.Name")
        self.assertEqual(status, 1)
        self.assertIn("Excel.Application", err)
        # The ProgID it named for the run is gone from the registry again.
        query = subprocess.run([WINE, "reg", "query", "HKCR\\Excel.Application"],
                               capture_output=True)
        self.assertNotEqual(query.returncode, 0)


    def test_a_killed_server_is_an_error_and_the_next_one_serves(self):
        self.start_server("--new-sheet")
        self.server.kill()
        self.server.wait(timeout=30)
        status, _, err = self.cli("call", "Excel.Application", "ActiveSheet.Name")
        self.assertEqual(status, 1)
        self.assertIn("Excel.Application", err)
        # The name the killed server left in the registry is taken over, and taken away at the end.
        self.server.stdout.close()
        self.server.stderr.close()
        self.start_server("--new-sheet")
        self.assertEqual(self.cli("call", "Excel.Application", "ActiveSheet.Name"),
                         (0, "Sheet1\n", ""))
        self.assertEqual(self.cli("call", "Gridwell.StandinServer", "Quit")[0], 0)
        self.assertEqual(self.server.wait(timeout=30), 0)
        query = subprocess.run([WINE, "reg", "query", "HKCR\\Excel.Application"],
                               capture_output=True)
        self.assertNotEqual(query.returncode, 0)


class LiveConversions(WineTest):
    def test_excel2cad_live_draws_what_the_linux_file_run_draws(self):
        self.start_server("--sheet", sample("materials.xlsx"), "--cad", "--pick", "0,100",
                          "--pick", "200,0")
        flags = ["--border-widths", "0,0.35,0.7", "--border-colours"]
        status, out, err = self.cli("excel2cad", "--live", *flags)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, "excel2cad: 28 entities added to Drawing1.dxf in the running CAD "
                              "program\n")
        # A path beyond ASCII crosses the command line and the call intact.
        live = self.path("现场 live.dxf")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs",
                                  windows_path(live)), (0, "", ""))
        self.linux_cli("excel2cad", "--sheet", os.path.join(SAMPLES, "materials.xlsx"), "--out",
                       self.path("file.dxf"), "--pick", "0,100", "--pick", "200,0", *flags)
        self.assertSameDocument(live, self.path("file.dxf"))
        self.assertEqual(len(ezdxf.readfile(live).modelspace().query("MTEXT")), 14)

    def test_cad2excel_live_writes_what_the_linux_file_run_writes(self):
        self.start_server("--cad", sample("survey.dxf"), "--pick", "0,110", "--pick", "130,60",
                          "--new-sheet")
        flags = ["--start-column", "2", "--start-row", "2", "--fit-columns"]
        status, out, err = self.cli("cad2excel", "--live", *flags)
        self.assertEqual(status, 0, err)
        self.assertEqual(out, "cad2excel: table written to sheet Sheet1 of Book1 in the running "
                              "spreadsheet\n")
        live = self.path("live.xlsx")
        self.assertEqual(self.cli("call", "Gridwell.StandinServer", "SaveWorkbook",
                                  windows_path(live))[0], 0)
        self.linux_cli("cad2excel", "--drawing", os.path.join(SAMPLES, "survey.dxf"), "--out",
                       self.path("file.xlsx"), "--pick", "0,110", "--pick", "130,60", *flags)
        self.assertSameDocument(live, self.path("file.xlsx"))

    def test_word2cad_live_lays_out_what_the_linux_file_run_lays_out(self):
        self.start_server("--cad", "--pick", "0,50", "--pick", "120,0", "--word",
                          sample("site-notes.docx"), "--select", "5:60")
        status, out, err = self.cli("word2cad", "--live", "--text-fill", "1.2")
        self.assertEqual(status, 0, err)
        self.assertIn("entities added to Drawing1.dxf", out)
        live = self.path("live.dxf")
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs",
                                  windows_path(live))[0], 0)
        self.linux_cli("word2cad", "--text", os.path.join(SAMPLES, "site-notes.docx"), "--select",
                       "5:60", "--out", self.path("file.dxf"), "--pick", "0,50", "--pick",
                       "120,0", "--text-fill", "1.2")
        self.assertSameDocument(live, self.path("file.dxf"))

    def test_an_aborted_pick_ends_without_converting(self):
        self.start_server("--sheet", sample("materials.xlsx"), "--cad")  # no picks: aborted
        status, _, err = self.cli("excel2cad", "--live")
        self.assertEqual(status, 3, err)
        self.assertIn("ended without converting: the pick was aborted", err)

    def test_a_run_attaches_by_a_compatible_programs_prog_id_through_com(self):
        # The CAD stand-in registered under a compatible program's ProgID as well; the run told
        # to attach by that one alone says so, and counts its calls as the CAD program's.
        self.start_server("--sheet", sample("materials.xlsx"), "--cad", "--prog-id",
                          "ZWCAD.Application", "--pick", "0,100", "--pick", "200,0")
        status, out, err = self.cli("excel2cad", "--live", "--cad-progid", "ZWCAD.Application",
                                    "--stats")
        self.assertEqual(status, 0, err)
        self.assertRegex(out, r"^excel2cad: \d+ entities added to Drawing1.dxf in the running CAD "
                              r"program, reached as ZWCAD.Application\n$")
        self.assertRegex(err, r"(?m)^ZWCAD\.Application: \d+ calls")

    def test_without_the_programs_a_live_run_fails_as_the_window_would(self):
        status, _, err = self.cli("excel2cad", "--live")
        self.assertEqual((status, err), (1, "gridwell-cli: ACAD错误，你必须启动它！\n"))


class FileVerbs(WineTest):
    """The file verbs of the Windows build write what the Linux build writes, byte for byte."""
    maxDiff = 200

    def test_each_verb_writes_the_linux_builds_document(self):
        runs = [
            ("out.dxf", ["excel2cad", "--sheet", "materials.xlsx", "--pick", "0,100", "--pick",
                         "200,0", "--border-colours"]),
            ("out.xlsx", ["cad2excel", "--drawing", "survey.dxf", "--pick", "0,110", "--pick",
                          "130,60", "--fit-columns"]),
            ("words.dxf", ["word2cad", "--text", "site-notes.docx", "--select", "5:60", "--pick",
                           "0,50", "--pick", "120,0"]),
        ]
        documents = {"materials.xlsx", "survey.dxf", "site-notes.docx"}
        for out, args in runs:
            with self.subTest(out=out):
                windows = [sample(a) if a in documents else a for a in args]
                linux = [os.path.join(SAMPLES, a) if a in documents else a for a in args]
                status, _, err = self.cli(*windows, "--out", windows_path(self.path("win-" + out)),
                                          "--quiet")
                self.assertEqual(status, 0, err)
                self.linux_cli(*linux, "--out", self.path("linux-" + out), "--quiet")
                self.assertEqual(contents(self.path("win-" + out)),
                                 contents(self.path("linux-" + out)), out + " differs")

    def test_a_document_name_beyond_ascii_is_refused_before_anything_is_written(self):
        # The C++ library converts narrow paths byte by byte on Windows: such a name would be
        # written garbled, so the run refuses it instead.
        out = self.path("输出.dxf")
        status, _, err = self.cli("excel2cad", "--sheet", sample("materials.xlsx"), "--out",
                                  windows_path(out), "--pick", "0,100", "--pick", "200,0")
        self.assertEqual(status, 2, err)
        self.assertIn("only paths of ASCII characters", err)
        self.assertEqual(os.listdir(self.work), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
