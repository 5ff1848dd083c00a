"""What the Windows build's tests under Wine share: the programs' paths, Windows paths of this
machine's files, and a test case that runs gridwell-cli.exe and gridwell-standins.exe under Wine
and the Linux build's gridwell-cli beside them.

A script calls take_arguments() first, with its command line's WINE WINDOWS_TOOLS_DIR LINUX_CLI
SAMPLES_DIR WORK_DIR (WINEPREFIX and the other Wine settings come from the environment:
scripts/test-windows.sh).
"""
import os
import select
import shutil
import subprocess
import sys
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "live"))
import same_document  # noqa: E402

WINE = TOOLS = LINUX_CLI = SAMPLES = WORK = CLI = STANDINS = None


def take_arguments(argv):
    """Takes the five paths off the front of argv (the rest is unittest's)."""
    global WINE, TOOLS, LINUX_CLI, SAMPLES, WORK, CLI, STANDINS
    WINE, TOOLS, LINUX_CLI, SAMPLES, WORK = argv[1:6]
    del argv[1:6]
    CLI = os.path.join(TOOLS, "gridwell-cli.exe")
    STANDINS = os.path.join(TOOLS, "gridwell-standins.exe")


def windows_path(path):
    """A path of this machine as Windows programs under Wine see it (drive Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def sample(name):
    return windows_path(os.path.join(SAMPLES, name))


def contents(path):
    """A document's bytes; a workbook's package as its parts' bytes (the package's own entries
    carry the time of writing)."""
    if path.endswith(".xlsx"):
        with zipfile.ZipFile(path) as package:
            return [(name, package.read(name)) for name in package.namelist()]
    with open(path, "rb") as f:
        return f.read()


class WineTest(unittest.TestCase):
    def setUp(self):
        self.work = os.path.join(WORK, self.id().split(".")[-1])
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.server = None

    def tearDown(self):
        if self.server and self.server.poll() is None:
            self.cli("call", "Gridwell.StandinServer", "Quit")
            try:
                self.server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        if self.server:
            self.server.stdout.close()
            self.server.stderr.close()

    def path(self, name):
        return os.path.join(self.work, name)

    def cli(self, *args):
        """gridwell-cli.exe's exit status, stdout and stderr."""
        p = subprocess.run([WINE, CLI, *args], capture_output=True, timeout=300)
        # Text mode on Windows ends lines with CR LF.
        text = [s.decode("utf-8").replace("\r\n", "\n") for s in (p.stdout, p.stderr)]
        return p.returncode, text[0], text[1]

    def linux_cli(self, *args):
        p = subprocess.run([LINUX_CLI, *args], capture_output=True, text=True, timeout=300)
        self.assertEqual(p.returncode, 0, p.stderr)

    def start_server(self, *args):
        """Starts gridwell-standins.exe and waits until it says that it serves."""
        self.server = subprocess.Popen([WINE, STANDINS, *args], stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
        end = time.monotonic() + 60
        line = b""
        while not line.endswith(b"\n"):
            left = end - time.monotonic()
            ready, _, _ = select.select([self.server.stdout], [], [], max(left, 0))
            if not ready:
                self.fail("gridwell-standins.exe did not start serving")
            chunk = os.read(self.server.stdout.fileno(), 1)
            if not chunk:
                self.fail("gridwell-standins.exe ended: " + self.server.stderr.read().decode())
            line += chunk
        self.assertIn(b"serving", line)

    def assertSameDocument(self, live, file):
        self.assertEqual(same_document.main(live, file), 0, "live and file runs differ")
