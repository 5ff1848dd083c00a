#!/usr/bin/python3
"""Times the bundled sample's Excel→ACAD drawn live under Wine through COM: gridwell-cli.exe
against gridwell-standins.exe serving the workbook and a CAD program, as the Windows tests run
them (tests/windows/wine_end_to_end.py). Prints the median wall time of the live run, in
seconds, and its calls into each program as JSON on stdout.

usage: wine_live_run.py WINE WINDOWS_TOOLS_DIR SAMPLES_DIR [REPEATS]
(WINEPREFIX and the other Wine settings come from the environment: bench/run_speed_goals.sh)
"""
import json
import os
import select
import statistics
import subprocess
import sys
import time

WINE, TOOLS, SAMPLES = sys.argv[1:4]
REPEATS = int(sys.argv[4]) if len(sys.argv) > 4 else 3
CLI = os.path.join(TOOLS, "gridwell-cli.exe")
STANDINS = os.path.join(TOOLS, "gridwell-standins.exe")
SAMPLE = "Z:" + os.path.abspath(os.path.join(SAMPLES, "materials.xlsx")).replace("/", "\\")


def start_server():
    server = subprocess.Popen([WINE, STANDINS, "--sheet", SAMPLE, "--cad", "--pick", "0,100",
                               "--pick", "200,0"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
    end = time.monotonic() + 60
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([server.stdout], [], [], max(end - time.monotonic(), 0))
        chunk = os.read(server.stdout.fileno(), 1) if ready else b""
        if not chunk:
            server.kill()
            sys.exit("gridwell-standins.exe did not start serving")
        line += chunk
    return server


def main():
    times, stats = [], ""
    for _ in range(REPEATS):
        server = start_server()
        try:
            start = time.perf_counter()
            p = subprocess.run([WINE, CLI, "excel2cad", "--live", "--border-widths", "0,0.35,0.7",
                                "--border-colours", "--stats"], capture_output=True, timeout=300)
            times.append(time.perf_counter() - start)
            if p.returncode != 0:
                sys.exit("the live run failed: " + p.stderr.decode(errors="replace"))
            stats = p.stderr.decode(errors="replace").replace("\r\n", "\n").strip()
        finally:
            subprocess.run([WINE, CLI, "call", "Gridwell.StandinServer", "Quit"],
                           capture_output=True, timeout=60)
            try:
                server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
            server.stdout.close()
    print(json.dumps({"seconds": statistics.median(times), "stats": stats}))


if __name__ == "__main__":
    main()
