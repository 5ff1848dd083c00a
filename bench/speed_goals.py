#!/usr/bin/python3
"""The speed and memory goals of Gridwell's conversions, measured in one run and printed against
their goals. Run it through run_speed_goals.sh (which builds what it needs in Release).

usage: speed_goals.py BUILD_DIR WORK_DIR [REPEATS]

- excel2cad end to end on a 20,000-cell bordered table (both border options on) against the
  openpyxl+ezdxf script doing the same job, run alternately so that both see the same load;
- automation calls per cell of excel2cad (a 2,000 x 10 table of short texts, all lines thin,
  both border options on; the same table with a superscript in every cell) and per text of
  cad2excel, into each application: live, every call is a trip into another process;
- live runs of a 100-cell table from gridwell-sheet and from LibreOffice Calc into gridwell-cad
  (live_bench, office_bench), where those benchmarks are built (a build with GRIDWELL_GUI=ON),
  and of the bundled sample under Wine through COM where the Windows build is there
  (wine_live_run.py);
- 100,000 cells against 20,000 (time per cell stays flat);
- one in-process late-bound property read, and the heap allocations of calls with number and
  boolean arguments and results;
- cad2excel on 100,000 texts and word2cad on 10 MB of text: time and peak memory;
- the memory of a drawing of 1,000,000 texts when opened, against its file size.

Times are the median of REPEATS runs (default 3); CPU time is user + system of the process,
which a busy machine disturbs less than the wall-clock time, both are shown.
"""
import json
import os
import statistics
import subprocess
import sys
import time

BUILD, WORK = sys.argv[1], sys.argv[2]
REPEATS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
CLI = os.path.join(BUILD, "tools", "gridwell-cli")
CALL_BENCH = os.path.join(BUILD, "bench", "late_bound_call_bench")
DRAWING_MEMORY = os.path.join(BUILD, "bench", "drawing_memory")
EXCEL2CAD_CALLS = os.path.join(BUILD, "bench", "excel2cad_calls")
CAD2EXCEL_BENCH = os.path.join(BUILD, "bench", "cad2excel_bench")
LIVE_BUILD = os.environ.get("GRIDWELL_LIVE_BUILD", BUILD)
LIVE_BENCH = os.path.join(LIVE_BUILD, "bench", "live_bench")
OFFICE_BENCH = os.path.join(LIVE_BUILD, "bench", "office_bench")
COLUMNS = 10
TABLE_WIDTH = 1000.0
ROW_HEIGHT = 10.0


class Run:
    def __init__(self, wall, cpu, peak_kb):
        self.wall, self.cpu, self.peak_kb = wall, cpu, peak_kb


def run(args):
    """Runs a program to its end; its wall time, CPU time and peak resident memory."""
    start = time.perf_counter()
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (p.returncode, " ".join(args), err))
    return Run(wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss)


def median(runs, field):
    return statistics.median(getattr(r, field) for r in runs)


def work(name):
    return os.path.join(WORK, name)


def table(rows):
    path = work("table-%d.xlsx" % rows)
    if not os.path.exists(path):
        subprocess.run([PYTHON, os.path.join(HERE, "make_bordered_table.py"), str(rows), path],
                       check=True)
    return path


def excel2cad(rows):
    height = rows * ROW_HEIGHT
    return [CLI, "excel2cad", "--sheet", table(rows), "--range", "A1:J%d" % rows,
            "--out", work("cli-%d.dxf" % rows), "--pick", "0,%g" % height,
            "--pick", "%g,0" % TABLE_WIDTH, "--border-widths", "0,0.35,0.7", "--border-colours",
            "--quiet"]


def script(rows):
    return [PYTHON, os.path.join(HERE, "openpyxl_ezdxf_table.py"), table(rows),
            "A1:J%d" % rows, work("script-%d.dxf" % rows), str(TABLE_WIDTH),
            str(rows * ROW_HEIGHT)]


def text_drawing(texts):
    path = work("texts-%d.dxf" % texts)
    if not os.path.exists(path):
        subprocess.run([DRAWING_MEMORY, "make", str(texts), path], check=True,
                       stdout=subprocess.DEVNULL)
    return path


def long_text(megabytes):
    path = work("text-%dMB.txt" % megabytes)
    if not os.path.exists(path):
        paragraph = ("第%d段：现场复核的材料清单与施工说明。 Paragraph %d of the site notes, "
                     "with measurements 3.50 m and 12 kg.\n")
        with open(path, "w", encoding="utf-8") as f:
            n = 0
            while f.tell() < megabytes * 1000 * 1000:
                f.write(paragraph % (n, n))
                n += 1
    return path


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[:3]


def main():
    os.makedirs(WORK, exist_ok=True)
    print("load average at start: %s" % " ".join(load()))
    results = []  # (goal, measured, target, met)

    # End to end against the script, and 100,000 cells against 20,000, interleaved.
    small, large = 2000, 10000
    table(small), table(large)
    cli_small, cli_large, py_small = [], [], []
    for _ in range(REPEATS):
        cli_small.append(run(excel2cad(small)))
        py_small.append(run(script(small)))
        cli_large.append(run(excel2cad(large)))
    for name, runs in (("gridwell-cli excel2cad 20,000 cells", cli_small),
                       ("openpyxl+ezdxf script 20,000 cells", py_small),
                       ("gridwell-cli excel2cad 100,000 cells", cli_large)):
        print("%-40s cpu %7.3f s  wall %7.3f s  peak %7.1f MB" %
              (name, median(runs, "cpu"), median(runs, "wall"), median(runs, "peak_kb") / 1024))
    speedup_cpu = median(py_small, "cpu") / median(cli_small, "cpu")
    speedup_wall = median(py_small, "wall") / median(cli_small, "wall")
    growth_cpu = median(cli_large, "cpu") / median(cli_small, "cpu")
    growth_wall = median(cli_large, "wall") / median(cli_small, "wall")
    results.append(("script / gridwell-cli, 20,000 cells (cpu)", "%.1fx" % speedup_cpu, ">= 20x",
                    speedup_cpu >= 20))
    results.append(("script / gridwell-cli, 20,000 cells (wall)", "%.1fx" % speedup_wall,
                    ">= 20x", speedup_wall >= 20))
    results.append(("100,000 / 20,000 cells time (cpu)", "%.2fx" % growth_cpu, "<= 5.5x",
                    growth_cpu <= 5.5))
    results.append(("100,000 / 20,000 cells time (wall)", "%.2fx" % growth_wall, "<= 5.5x",
                    growth_wall <= 5.5))

    # Calls per cell and per text, counted by the in-memory programs.
    tables = {}
    for line in subprocess.run([EXCEL2CAD_CALLS, "2000"], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        t = json.loads(line)
        tables[t["table"]] = t
        print("excel2cad calls per cell, %-6s table: spreadsheet %6.2f  CAD %6.2f" %
              (t["table"], t["sheet_calls_per_cell"], t["cad_calls_per_cell"]))
    plain, runs = tables["plain"], tables["runs"]
    results.append(("excel2cad spreadsheet calls per cell", "%.2f" % plain["sheet_calls_per_cell"],
                    "<= 15", plain["sheet_calls_per_cell"] <= 15))
    results.append(("excel2cad CAD calls per cell", "%.2f" % plain["cad_calls_per_cell"], "<= 6",
                    plain["cad_calls_per_cell"] <= 6))
    ratio = ((runs["sheet_calls_per_cell"] + runs["cad_calls_per_cell"]) /
             (plain["sheet_calls_per_cell"] + plain["cad_calls_per_cell"]))
    results.append(("excel2cad calls, a run in every cell / none", "%.2fx" % ratio, "<= 3x",
                    ratio <= 3))
    out = subprocess.run([CAD2EXCEL_BENCH, "--benchmark_filter=WholeRunCalls/rows:300",
                          "--benchmark_format=json"], check=True, capture_output=True,
                         text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        mode = "lines" if b["name"].endswith("by_lines:1") else "texts"
        print("cad2excel calls per text, grid from its %-5s: CAD %5.2f  spreadsheet %5.2f" %
              (mode, b["cad_calls_per_text"], b["sheet_calls_per_text"]))
        most = max(b["cad_calls_per_text"], b["sheet_calls_per_text"])
        results.append(("cad2excel calls per text into each program (%s)" % mode,
                        "%.2f" % most, "<= 10", most <= 10))

    # A 100-cell table drawn live, from gridwell-sheet and from LibreOffice Calc.
    for bench, name, target in ((LIVE_BENCH, "gridwell-sheet", 0.1),
                                (OFFICE_BENCH, "LibreOffice Calc", 0.5)):
        goal = "live 100 cells from %s into gridwell-cad" % name
        if not os.path.exists(bench):
            results.append((goal, "not built", "<= %g s" % target, False))
            continue
        out = subprocess.run([bench, "--benchmark_filter=ExcelToCad", "--benchmark_format=json"],
                             check=True, capture_output=True, text=True).stdout
        b = json.loads(out)["benchmarks"][0]
        seconds = b["real_time"] / 1000.0  # reported in milliseconds
        print("%-40s %7.3f s" % (goal, seconds))
        results.append((goal, "%.3f s" % seconds, "<= %g s" % target, seconds <= target))

    wine_tools = os.environ.get("GRIDWELL_WINE_TOOLS")
    goal = "live bundled sample under Wine through COM"
    if wine_tools:
        out = subprocess.run([PYTHON, os.path.join(HERE, "wine_live_run.py"),
                              "/usr/lib/wine/wine64", wine_tools,
                              os.path.join(os.path.dirname(HERE), "samples"),
                              str(REPEATS)], check=True, capture_output=True, text=True).stdout
        wine = json.loads(out)
        print("%-40s %7.3f s\n%s" % (goal, wine["seconds"], wine["stats"]))
        results.append((goal, "%.2f s" % wine["seconds"], "<= 2 s", wine["seconds"] <= 2))
    else:
        results.append((goal, "not built", "<= 2 s", False))

    # One late-bound call.
    out = subprocess.run([CALL_BENCH, "--benchmark_format=json", "--benchmark_repetitions=%d" %
                          max(REPEATS, 3), "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    calls = {b["run_name"]: b for b in json.loads(out)["benchmarks"]
             if b.get("aggregate_name") == "median"}
    for name, b in sorted(calls.items()):
        print("%-40s %7.1f ns  %.2f allocations per call" % (name, b["cpu_time"],
                                                           b["allocs_per_call"]))
    read = calls["PropertyRead"]["cpu_time"]
    results.append(("late-bound property read", "%.1f ns" % read, "<= 60 ns", read <= 60))
    allocating = [n for n, b in calls.items() if b["allocs_per_call"] > 0.001]
    results.append(("calls with number/boolean values that allocate",
                    ", ".join(allocating) or "none", "none", not allocating))

    # cad2excel on 100,000 texts, word2cad on 10 MB of text.
    drawing = text_drawing(100000)
    c2e = [run([CLI, "cad2excel", "--drawing", drawing, "--out", work("texts.xlsx"),
                "--pick", "-10,10", "--pick", "2010,-8010", "--quiet"]) for _ in range(REPEATS)]
    text = long_text(10)
    w2c = [run([CLI, "word2cad", "--text", text, "--out", work("text.dxf"), "--pick", "0,1000",
                "--pick", "1000,0", "--quiet"]) for _ in range(REPEATS)]
    for name, runs in (("cad2excel 100,000 texts", c2e), ("word2cad 10 MB of text", w2c)):
        print("%-40s cpu %7.3f s  wall %7.3f s  peak %7.1f MB" %
              (name, median(runs, "cpu"), median(runs, "wall"), median(runs, "peak_kb") / 1024))
        results.append((name, "%.2f s, %.0f MB" % (median(runs, "wall"),
                                                   median(runs, "peak_kb") / 1024),
                        "reported", True))

    # Memory of an opened drawing of 1,000,000 texts.
    big = text_drawing(1000000)
    line = subprocess.run([DRAWING_MEMORY, "load", big], check=True, capture_output=True,
                          text=True).stdout.split()
    fields = dict(zip(line[0::2], line[1::2]))
    held, peak = float(fields["held_ratio"]), float(fields["peak_ratio"])
    print("drawing of 1,000,000 texts: %s bytes, holds %.1f MB, peak %.1f MB while opening" %
          (fields["file_bytes"], int(fields["held_bytes"]) / 2**20,
           int(fields["peak_bytes"]) / 2**20))
    results.append(("opened drawing / file size (held)", "%.2fx" % held, "<= 5x", held <= 5))
    results.append(("opened drawing / file size (peak)", "%.2fx" % peak, "<= 5x", peak <= 5))

    print("load average at end: %s" % " ".join(load()))
    print()
    print("%-50s %-22s %-10s %s" % ("goal", "measured", "target", ""))
    for goal, measured, target, met in results:
        print("%-50s %-22s %-10s %s" % (goal, measured, target, "met" if met else "NOT MET"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
