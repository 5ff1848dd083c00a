#!/usr/bin/python3
"""gridwell-cli writes the same drawings and sheets, byte for byte, as the outputs kept in
tests/fixtures/outputs/ for the same documents and options.

The kept outputs were written by gridwell-cli itself; a change that alters a single byte of a
drawing or of a sheet part fails here. A workbook is compared part by part (names, order, the
stored compression method and the uncompressed bytes), because the package's entry times are the
time of the save.

usage: unchanged_outputs.py GRIDWELL_CLI DOCUMENTS_DIR WORK_DIR [--record]
  --record writes the kept outputs anew (only when a change of output is intended).
"""
import os
import subprocess
import sys
import zipfile

CLI, DOCUMENTS, WORK = sys.argv[1:4]
RECORD = "--record" in sys.argv[4:]
KEPT = os.path.join(DOCUMENTS, "outputs")

EXCEL_PICKS = ["--pick", "0,100", "--pick", "200,0"]

# (kept output, arguments); "{in}" names a document of DOCUMENTS_DIR, "{out}" the output.
CASES = [
    # excel2cad: borders as they are, both border options, colours alone, wide zoom, font sizes,
    # a release-14 drawing, and a table drawn into a loaded drawing.
    ("materials-plain.dxf", ["excel2cad", "--sheet", "{in}materials.xlsx", *EXCEL_PICKS]),
    ("materials-borders.dxf", ["excel2cad", "--sheet", "{in}materials.xlsx", *EXCEL_PICKS,
                               "--border-widths", "0,0.35,0.7", "--border-colours"]),
    ("materials-colours-ratio.dxf", ["excel2cad", "--sheet", "{in}materials.xlsx", *EXCEL_PICKS,
                                     "--border-colours", "--zoom", "ratio", "--font-sizes",
                                     "--text-fill", "0.6", "--text-width", "0.8"]),
    ("materials-r14.dxf", ["excel2cad", "--sheet", "{in}materials.xlsx", *EXCEL_PICKS,
                           "--cad-version", "14.0", "--border-widths", "0.1,0.2,0.3"]),
    ("materials-into-survey.dxf", ["excel2cad", "--sheet", "{in}materials.xlsx",
                                   "--drawing", "{in}survey.dxf", "--pick", "300,100",
                                   "--pick", "500,0", "--border-widths", "0,0.35,0.7",
                                   "--border-colours"]),
    ("grid-borders.dxf", ["excel2cad", "--sheet", "{in}bordered-grid.xlsx", "--pick", "0,300",
                          "--pick", "400,0", "--border-widths", "0,0.25,0.5",
                          "--border-colours"]),
    # cad2excel: a new sheet, fitted and aligned, and into an existing workbook.
    ("survey-new.xlsx", ["cad2excel", "--drawing", "{in}survey.dxf", "--pick", "0,110",
                         "--pick", "130,60"]),
    ("survey-fitted.xlsx", ["cad2excel", "--drawing", "{in}survey.dxf", "--pick", "0,110",
                            "--pick", "130,60", "--start-column", "2", "--start-row", "2",
                            "--fit-columns", "--fit-rows", "--align", "centre",
                            "--valign", "top"]),
    ("survey-into-materials.xlsx", ["cad2excel", "--drawing", "{in}survey.dxf", "--sheet",
                                    "{in}materials.xlsx", "--pick", "0,110", "--pick", "130,60",
                                    "--start-column", "6", "--start-row", "3"]),
    # cad2excel of the material list drawn with borders: cells and merged cells from its lines,
    # and from its texts alone.
    ("materials-lines.xlsx", ["cad2excel", "--drawing", "{in}outputs/materials-borders.dxf",
                              "--pick", "-1,101", "--pick", "201,-1"]),
    ("materials-texts.xlsx", ["cad2excel", "--drawing", "{in}outputs/materials-borders.dxf",
                              "--pick", "-1,101", "--pick", "201,-1", "--grid", "texts"]),
    # word2cad: plain text and a document, a release-14 drawing.
    ("notes-txt.dxf", ["word2cad", "--text", "{in}site-notes.txt", "--pick", "0,50",
                       "--pick", "120,0"]),
    ("notes-docx.dxf", ["word2cad", "--text", "{in}site-notes.docx", "--pick", "0,50",
                        "--pick", "120,0", "--text-fill", "0.7", "--text-width", "0.9"]),
    ("notes-r14.dxf", ["word2cad", "--text", "{in}site-notes.txt", "--pick", "0,50",
                       "--pick", "120,0", "--cad-version", "14.0"]),
]


def parts(path):
    """A workbook's parts in stored order: (name, compression method, uncompressed bytes)."""
    with zipfile.ZipFile(path) as z:
        return [(i.filename, i.compress_type, z.read(i.filename)) for i in z.infolist()]


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(kept, written):
    """An empty string when the outputs are the same, else what differs."""
    if kept.endswith(".xlsx"):
        a, b = parts(kept), parts(written)
        if [p[:2] for p in a] != [p[:2] for p in b]:
            return "parts differ: %s vs %s" % ([p[:2] for p in a], [p[:2] for p in b])
        for (name, _, x), (_, _, y) in zip(a, b):
            if x != y:
                at = first_difference(x, y)
                return "%s differs at byte %d: %r vs %r" % (name, at, x[at - 40:at + 40],
                                                            y[at - 40:at + 40])
        return ""
    with open(kept, "rb") as f:
        x = f.read()
    with open(written, "rb") as f:
        y = f.read()
    if x == y:
        return ""
    at = first_difference(x, y)
    return "differs at byte %d of %d/%d: %r vs %r" % (at, len(x), len(y), x[at - 60:at + 60],
                                                      y[at - 60:at + 60])


def main():
    os.makedirs(WORK, exist_ok=True)
    if RECORD:
        os.makedirs(KEPT, exist_ok=True)
    failures = []
    for name, args in CASES:
        out = os.path.join(KEPT if RECORD else WORK, name)
        argv = [a.replace("{in}", DOCUMENTS + os.sep) for a in args] + ["--out", out, "--quiet"]
        p = subprocess.run([CLI, *argv], capture_output=True, text=True, timeout=120)
        if p.returncode != 0:
            failures.append("%s: exit status %d: %s" % (name, p.returncode, p.stderr.strip()))
            continue
        if not RECORD:
            why = compare(os.path.join(KEPT, name), out)
            if why:
                failures.append("%s: %s" % (name, why))
    for f in failures:
        print("FAIL", f)
    print("%d of %d outputs %s" % (len(CASES) - len(failures), len(CASES),
                                   "written" if RECORD else "unchanged"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
