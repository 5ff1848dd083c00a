#!/usr/bin/python3
"""The Windows desktop program under Wine, on a desktop of its own (Xvfb, openbox as window
manager, trayer as tray host):
- gridwell.exe starts, shows its window with the tray icon beside it, and a second start ends at
  once (the named mutex "TABULIXCLIENT");
- the window's three buttons convert through COM against gridwell-standins.exe, which is started
  for each with the documents, selection and picks of the run (desktop_windows_tests.exe presses
  them); each result, saved through gridwell-cli.exe, equals the Linux build's file conversion;
- the setup program installs silently under Program Files with its Start-menu entry and its
  entry among the installed programs, the installed program starts and converts, and its
  uninstaller takes away every file and registry entry the setup made.
Screenshots of the desktop go to the work folder.

usage: wine_desktop.py WINE WINDOWS_TOOLS_DIR LINUX_CLI SAMPLES_DIR WORK_DIR WINDOWS_BUILD X_SCREENSHOT
(WINEPREFIX and the other Wine settings come from the environment: scripts/test-windows.sh)
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

import wine_programs
from wine_programs import WineTest, sample, windows_path

wine_programs.take_arguments(sys.argv)
BUILD, X_SCREENSHOT = sys.argv[1:3]
del sys.argv[1:3]
WINE = wine_programs.WINE
SAMPLES = wine_programs.SAMPLES
GRIDWELL = os.path.join(BUILD, "app", "gridwell.exe")
DESKTOP_TESTS = os.path.join(BUILD, "tests", "windows", "desktop_windows_tests.exe")
BUNDLED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples")
WINDOW_CAPTION = "Gridwell(Tabulix)V2016.04.13.40"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gridwell"


def wait_until(ready, seconds, what):
    end = time.monotonic() + seconds
    while not ready():
        if time.monotonic() > end:
            raise AssertionError("waited %d s for %s" % (seconds, what))
        time.sleep(0.1)


class Desktop:
    """Xvfb on a free display, openbox and trayer on it; DISPLAY is set for every program started
    after it (Wine's included: its server is restarted so that its desktop process uses it)."""

    def __init__(self):
        self.programs = []
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        self.programs.append(xvfb)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not open a display")
        os.environ["DISPLAY"] = ":" + number
        self.programs.append(subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL))
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop_root(), 30,
                   "openbox")
        self.programs.append(subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right"],
                                              stderr=subprocess.DEVNULL))
        wait_until(lambda: self.windows_named("panel"), 30, "trayer")
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)

    def close(self):
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
        for p in reversed(self.programs):
            p.terminate()
            p.wait()
        del os.environ["DISPLAY"]

    @staticmethod
    def xprop_root():
        return subprocess.run(["xprop", "-root"], capture_output=True, text=True).stdout

    @staticmethod
    def tree():
        return subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True,
                              text=True).stdout

    def windows_named(self, name):
        """The ids of the windows called `name`, at any depth."""
        return re.findall(r"^\s*(0x[0-9a-f]+) \"%s\"" % re.escape(name), self.tree(), re.M)

    def tray_icons(self):
        """The windows docked in trayer's tray (the panel's children that are not its own)."""
        panel = self.windows_named("panel")
        if not panel:
            return []
        out = subprocess.run(["xwininfo", "-children", "-id", panel[0]], capture_output=True,
                             text=True).stdout
        return re.findall(r"^\s*(0x[0-9a-f]+) ", out, re.M)

    def screenshot(self, path):
        subprocess.run([X_SCREENSHOT, path], check=True)


DESKTOP = None


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop()


def tearDownModule():
    DESKTOP.close()


class DesktopProgram(WineTest):
    def start_gridwell(self, exe=GRIDWELL):
        program = subprocess.Popen([WINE, exe], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        self.addCleanup(self.end, program)
        return program

    def end(self, program):
        if program.poll() is None:
            program.kill()
            program.wait()
        program.stderr.close()

    def test_the_window_shows_with_its_tray_icon_and_a_second_copy_ends_at_once(self):
        icons_before = len(DESKTOP.tray_icons())
        first = self.start_gridwell()
        wait_until(lambda: DESKTOP.windows_named(WINDOW_CAPTION), 60, "gridwell.exe's window")
        wait_until(lambda: len(DESKTOP.tray_icons()) > icons_before, 30, "the tray icon")
        time.sleep(1)  # let the window paint before the picture is taken
        DESKTOP.screenshot(self.path("gridwell-wine.png"))
        second = self.start_gridwell()
        self.assertEqual(second.wait(timeout=60), 0)
        self.assertIsNone(first.poll(), "the first copy runs on")
        self.assertEqual(len(DESKTOP.windows_named(WINDOW_CAPTION)), 1)


class WindowConversions(WineTest):
    """desktop_windows_tests.exe presses one button per case; the programs of the run are
    started before it, as a person would have them open."""

    def press(self, case):
        p = subprocess.run([WINE, DESKTOP_TESTS, "--gtest_filter=DesktopWindow." + case,
                            "--gtest_brief=1"], capture_output=True, timeout=300)
        self.assertEqual(p.returncode, 0, p.stdout.decode(errors="replace") +
                         p.stderr.decode(errors="replace"))

    def save_drawing(self, path):
        self.assertEqual(self.cli("call", "AutoCAD.Application", "ActiveDocument.SaveAs",
                                  windows_path(path)), (0, "", ""))

    def test_the_window_shows_the_three_conversions_and_the_manual_and_keeps_its_options(self):
        self.press("ShowsTheThreeConversionsAndTheManual:OptionsFile.*")

    def test_excel_to_cad_from_its_button_draws_what_the_linux_file_run_draws(self):
        self.start_server("--sheet", sample("materials.xlsx"), "--range", "B3:C7", "--cad",
                          "--pick", "0,100", "--pick", "200,0")
        self.press("ExcelToCad")
        self.save_drawing(self.path("live.dxf"))
        self.linux_cli("excel2cad", "--sheet", os.path.join(SAMPLES, "materials.xlsx"), "--range",
                       "B3:C7", "--out", self.path("file.dxf"), "--pick", "0,100", "--pick",
                       "200,0", "--quiet")
        self.assertSameDocument(self.path("live.dxf"), self.path("file.dxf"))

    def test_cad_to_excel_from_its_button_writes_what_the_linux_file_run_writes(self):
        self.start_server("--cad", sample("survey.dxf"), "--pick", "0,110", "--pick", "130,60",
                          "--new-sheet")
        self.press("CadToExcel")
        self.assertEqual(self.cli("call", "Gridwell.StandinServer", "SaveWorkbook",
                                  windows_path(self.path("live.xlsx")))[0], 0)
        self.linux_cli("cad2excel", "--drawing", os.path.join(SAMPLES, "survey.dxf"), "--out",
                       self.path("file.xlsx"), "--pick", "0,110", "--pick", "130,60", "--quiet")
        self.assertSameDocument(self.path("live.xlsx"), self.path("file.xlsx"))

    def test_word_to_cad_from_its_button_lays_out_what_the_linux_file_run_lays_out(self):
        self.start_server("--cad", "--pick", "0,50", "--pick", "120,0", "--word",
                          sample("site-notes.txt"), "--select", "5:60")
        self.press("WordToCad")
        self.save_drawing(self.path("live.dxf"))
        self.linux_cli("word2cad", "--text", os.path.join(SAMPLES, "site-notes.txt"), "--select",
                       "5:60", "--out", self.path("file.dxf"), "--pick", "0,50", "--pick",
                       "120,0", "--quiet")
        self.assertSameDocument(self.path("live.dxf"), self.path("file.dxf"))


class SetupProgram(WineTest):
    """The setup program installs silently, and its uninstaller takes away what it made."""

    def unix_path(self, windows):
        p = subprocess.run([WINE, "winepath", "-u", windows], capture_output=True, text=True)
        return p.stdout.strip()

    def registry_has(self, key):
        return subprocess.run([WINE, "reg", "query", key], capture_output=True).returncode == 0

    def test_a_silent_install_runs_converts_and_uninstalls_without_leftovers(self):
        setups = glob.glob(os.path.join(BUILD, "gridwell-setup-*.exe"))
        self.assertEqual(len(setups), 1, setups)
        folder = self.unix_path("C:\\Program Files\\Gridwell")
        menu = self.unix_path("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Gridwell")
        shutil.rmtree(folder, ignore_errors=True)
        self.assertEqual(subprocess.run([WINE, setups[0], "/S"]).returncode, 0)
        installed = sorted(os.path.relpath(os.path.join(d, f), folder)
                           for d, _, files in os.walk(folder) for f in files)
        self.assertEqual(installed, sorted([
            "gridwell.exe", "gridwell-cli.exe", "uninstall.exe",
            os.path.join("manual", "gridwell-manual.html"),
            os.path.join("manual", "gridwell-manual.doc")] +
            [os.path.join("samples", s) for s in
             ("materials.xlsx", "boq.xlsx", "survey.dxf", "site-notes.docx", "site-notes.txt")]))
        self.assertTrue(os.path.exists(os.path.join(menu, "Gridwell.lnk")), os.listdir(menu))
        self.assertTrue(self.registry_has(UNINSTALL_KEY))

        # The installed programs run: the window shows, and the installed gridwell-cli.exe
        # converts the installed sample as the Linux build does.
        program = subprocess.Popen([WINE, os.path.join(folder, "gridwell.exe")],
                                   stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: DESKTOP.windows_named(WINDOW_CAPTION), 60, "the installed window")
        finally:
            program.kill()
            program.wait()
        installed_cli = os.path.join(folder, "gridwell-cli.exe")
        out = self.path("installed.dxf")
        p = subprocess.run([WINE, installed_cli, "excel2cad", "--sheet",
                            "C:\\Program Files\\Gridwell\\samples\\materials.xlsx", "--out",
                            windows_path(out), "--pick", "0,100", "--pick", "200,0", "--quiet"],
                           capture_output=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.linux_cli("excel2cad", "--sheet", os.path.join(BUNDLED, "materials.xlsx"), "--out",
                       self.path("linux.dxf"), "--pick", "0,100", "--pick", "200,0", "--quiet")
        with open(out, "rb") as a, open(self.path("linux.dxf"), "rb") as b:
            self.assertEqual(a.read(), b.read())

        # The uninstaller copies itself away and runs from there: wait for what it takes away.
        self.assertEqual(subprocess.run([WINE, os.path.join(folder, "uninstall.exe"),
                                         "/S"]).returncode, 0)
        wait_until(lambda: not os.path.exists(folder) and not os.path.exists(menu) and
                   not self.registry_has(UNINSTALL_KEY), 60, "the uninstaller")
        self.assertFalse(self.registry_has("HKLM\\Software\\Gridwell"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
