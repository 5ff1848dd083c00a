#!/usr/bin/python3
"""Whether two documents hold the same drawing or the same sheet, as ezdxf and openpyxl read
them: a live conversion's result against the same conversion run on files.

usage: same_document.py A B     (both .dxf or both .xlsx); exit 0 when the same, 1 with the
first difference on stdout.
"""
import sys

import ezdxf
import openpyxl

IGNORED_DXF = {"handle", "owner"}


def attributes(entity):
    return sorted((k, repr(v)) for k, v in entity.dxfattribs().items() if k not in IGNORED_DXF)


def drawing(path):
    """The model space's entities in drawing order, without handles and owners."""
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        raise SystemExit("%s: %s" % (path, [str(e) for e in auditor.errors]))
    items = []
    for e in doc.modelspace():
        item = [e.dxftype(), attributes(e)]
        if e.dxftype() == "POLYLINE":
            item.append([attributes(v) for v in e.vertices])
        if e.dxftype() == "MTEXT":
            item.append(e.text)
        items.append(item)
    return items


def sheet(path):
    """The active sheet: every cell's value and look, merged areas, column widths, row heights."""
    ws = openpyxl.load_workbook(path).active
    cells = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            cells.append((c.coordinate, repr(c.value), c.number_format,
                          repr((c.font.b, c.font.i, c.font.u, c.font.sz, c.font.vertAlign,
                                c.font.name)),
                          repr((c.alignment.horizontal, c.alignment.vertical,
                                c.alignment.wrap_text)),
                          repr([(s.style, s.color.index if s.color else None)
                                for s in (c.border.left, c.border.right, c.border.top,
                                          c.border.bottom)])))
    widths = sorted((k, d.width) for k, d in ws.column_dimensions.items() if d.width)
    heights = sorted((k, d.height) for k, d in ws.row_dimensions.items() if d.height)
    return [ws.title, cells, sorted(str(m) for m in ws.merged_cells.ranges), widths, heights]


def main(a, b):
    read = drawing if a.lower().endswith(".dxf") else sheet
    left, right = read(a), read(b)
    if left == right:
        return 0
    if isinstance(left, list) and len(left) != len(right):
        print("%d against %d items" % (len(left), len(right)))
    for x, y in zip(left, right):
        if x != y:
            print("first difference:\n  %s\n  %s" % (x, y))
            break
    return 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
