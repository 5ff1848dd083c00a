#!/usr/bin/python3
"""Whether two drawings hold the same table as Excel→ACAD draws it: the same texts with the same
attributes, the same polylines with the same widths and colours, in the same order; coordinates
and sizes may differ by `tolerance` (a fraction of the table's size), as a table read from
LibreOffice does (its column widths and its rounding to 1/100 mm differ from the file's).

usage: same_table.py A.dxf B.dxf [TOLERANCE]; exit 0 when the same, 1 with the differences.
"""
import sys

import ezdxf

LENGTHS = {"char_height", "width", "const_width", "start_width", "end_width", "height"}
POINTS = {"insert", "location"}
IGNORED = {"handle", "owner"}


def entities(path):
    doc = ezdxf.readfile(path)
    items = []
    for e in doc.modelspace():
        attributes = {k: v for k, v in e.dxfattribs().items() if k not in IGNORED}
        vertices = [dict(v.dxfattribs(), location=v.dxf.location) for v in e.vertices] \
            if e.dxftype() == "POLYLINE" else []
        for v in vertices:
            v.pop("handle", None)
            v.pop("owner", None)
        items.append((e.dxftype(), attributes, vertices, e.text if e.dxftype() == "MTEXT" else None))
    return items


def extent(items):
    xs, ys = [], []
    for _, attributes, vertices, _ in items:
        for v in vertices:
            xs.append(v["location"][0])
            ys.append(v["location"][1])
        if "insert" in attributes:
            xs.append(attributes["insert"][0])
            ys.append(attributes["insert"][1])
    return max(max(xs) - min(xs), max(ys) - min(ys), 1e-9)


def differences(a, b, tolerance):
    left, right = entities(a), entities(b)
    if len(left) != len(right):
        return ["%d entities against %d" % (len(left), len(right))]
    limit = tolerance * extent(right)
    found = []

    def same(key, x, y):
        if key in POINTS:
            return all(abs(p - q) <= limit for p, q in zip(x, y))
        if key in LENGTHS and isinstance(x, float):
            return abs(x - y) <= limit
        return x == y

    def compare(what, x, y):
        for key in sorted(set(x) | set(y)):
            if key not in x or key not in y or not same(key, x[key], y[key]):
                found.append("%s %s: %r against %r" % (what, key, x.get(key), y.get(key)))

    for i, (l, r) in enumerate(zip(left, right)):
        what = "%s #%d" % (l[0], i)
        if l[0] != r[0]:
            found.append("#%d: %s against %s" % (i, l[0], r[0]))
            continue
        compare(what, l[1], r[1])
        if len(l[2]) != len(r[2]):
            found.append("%s: %d vertices against %d" % (what, len(l[2]), len(r[2])))
        for lv, rv in zip(l[2], r[2]):
            compare(what + " vertex", lv, rv)
        if l[3] != r[3]:
            found.append("%s text: %r against %r" % (what, l[3], r[3]))
    return found


if __name__ == "__main__":
    found = differences(sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 0.02)
    for line in found:
        print(line)
    sys.exit(1 if found else 0)
