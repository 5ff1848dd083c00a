"""Checks what the stand-in CAD program's drawing file writes with a third-party reader (ezdxf).

Run with the system Python that has ezdxf:
    /usr/bin/python3 ezdxf_drawing_file_check.py CAD_FILE_PROBE WORKDIR

1. A new drawing, after the automation calls a conversion makes, passes ezdxf's auditor, and
   ezdxf reads the entities back as they were made: widths, colours, contents, attachment,
   text styles that can show Chinese, the layer added.
2. Drawings made by ezdxf in each version, opened and saved, come back byte for byte. After the
   conversion's calls the auditor finds no error; every entity, layer, block and object of the
   original is still there with its values (but for the polyline lengthened, the TEXT scaled
   and the MTEXT attached, which hold their new values), and model space grew by what was
   added.
"""
import math
import os
import re
import subprocess
import sys

try:
    import ezdxf
    from ezdxf.tools.text import MTextParser, TokenType, caret_decode
except ImportError:
    print("ezdxf is not installed for", sys.executable)
    sys.exit(77)  # CTest: skipped

PROBE, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []

TEXT = "表格文字 Ω"
MTEXT = ("{\\H0.7x;上标}\\P" + "".join("表格%dabc " % (i % 10) for i in range(40))
         + "\\P第二段 \\S1^2; end")


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def unescaped(text):
    """A value with its \\U+XXXX escapes resolved (ezdxf leaves them in)."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def probe(*args):
    run = subprocess.run([PROBE, *args], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("cad_file_probe %s failed: %s" % (" ".join(args), run.stderr))
    report = {}
    for line in run.stdout.splitlines():
        key, value = line.split(maxsplit=1)
        report[key] = value
    return report


def audited(path, what):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("  audit error:", error.message)
    for fix in auditor.fixes:
        print("  audit fix:", fix.message)
    check(not auditor.has_errors, "%s: ezdxf's auditor found %d errors" % (what, len(auditor.errors)))
    check(not auditor.fixes, "%s: ezdxf's auditor mended %d things" % (what, len(auditor.fixes)))
    return doc


def raw_handles(path):
    """The handles (codes 5 and 105) of a file's records outside its HEADER, as written."""
    with open(path, "rb") as f:
        lines = f.read().splitlines()
    handles, section, record, previous = set(), None, b"", b""
    for code, value in zip(lines[0::2], lines[1::2]):
        code, value = int(code), value.strip()
        if code == 2 and previous == b"SECTION":
            section = value
        if code == 0:
            record = value
        previous = value if code == 0 else b""
        if code in (5, 105) and section != b"HEADER" and value and not (record == b"DIMSTYLE" and code == 5):
            handles.add(value.decode().upper())
    return handles


def can_show_chinese(doc, style_name):
    style = doc.styles.get(style_name)
    return style is not None and bool(style.dxf.get("bigfont", ""))


def check_made(doc, report, path, what, r12=False):
    """The entities the probe made, as ezdxf reads them."""
    db = doc.entitydb
    cell = db[report["polyline"]]
    check(cell.dxftype() == "POLYLINE" and len(cell.vertices) == 3, what + ": new polyline")
    widths = [(v.dxf.start_width, v.dxf.end_width) for v in cell.vertices]
    check(widths == [(0.5, 0.5), (0.25, 0.0), (0.0, 0.0)], what + ": widths %s" % widths)
    check(cell.dxf.color == 1 and all(v.dxf.color == 1 for v in cell.vertices), what + ": colour")

    text = db[report["text"]]
    check(unescaped(text.dxf.text) == TEXT, what + ": TEXT reads %r" % text.dxf.text)
    check(text.dxf.width == 0.8, what + ": TEXT width factor %s" % text.dxf.width)
    check(tuple(text.dxf.insert) == (10, 10, 2), what + ": TEXT raised to %s" % (text.dxf.insert,))
    check(can_show_chinese(doc, text.dxf.style), what + ": TEXT style %s shows no Chinese" % text.dxf.style)

    plain = db[report["plain"]]
    layer = report["layer"]
    check(plain.dxf.layer == layer, what + ": layer %r" % plain.dxf.layer)
    check(doc.layers.has_entry(layer), what + ": layer %r not in LAYER" % layer)

    mtext = db[report["mtext"]]
    if r12:
        check(mtext.dxftype() == "TEXT", what + ": R12 MTEXT is TEXT lines")
    else:
        check(mtext.dxftype() == "MTEXT", what + ": MTEXT")
        check(caret_decode(unescaped(mtext.text)) == MTEXT,
              what + ": MTEXT reads %r" % mtext.text[:60])
        stacks = [t.data for t in MTextParser(unescaped(mtext.text)) if t.type == TokenType.STACK]
        check(stacks == [("1", "2", "^")], what + ": MTEXT stacks read %r" % stacks)
        check(mtext.dxf.attachment_point == 5 and mtext.dxf.char_height == 3.5 and mtext.dxf.width == 80,
              what + ": MTEXT attachment, height, width")
        check(abs(mtext.get_rotation() - math.degrees(0.5)) < 1e-9,
              what + ": MTEXT rotation %s" % mtext.get_rotation())
        check(can_show_chinese(doc, mtext.dxf.style), what + ": MTEXT style shows no Chinese")
        owner = doc.modelspace().block_record_handle
        check(all(db[report[k]].dxf.owner == owner for k in ("polyline", "mtext", "text", "plain")),
              what + ": new entities are not owned by model space")

    seed = int(doc.header["$HANDSEED"], 16)
    check(seed > max(int(h, 16) for h in raw_handles(path)), what + ": $HANDSEED %X is not past every handle" % seed)


def check_new():
    out = os.path.join(WORK, "new_edited.dxf")
    report = probe("edit", "new", out)
    doc = audited(out, "new drawing")
    check_made(doc, report, out, "new drawing")
    check("lengthened" not in report, "new drawing: nothing to lengthen")


def ezdxf_drawing(version, path):
    doc = ezdxf.new(version)
    if version in ("R12", "R2000"):
        doc.encoding = "gbk"  # written as $DWGCODEPAGE ANSI_936
    doc.layers.add("Walls", color=3)
    door = doc.blocks.new("Door")
    door.add_line((0, 0), (1, 2), dxfattribs={"layer": "Walls"})
    door.add_attdef("NUMBER", (0, -1), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls", "color": 2})
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((0, 5), 3, 0, 90)
    msp.add_point((1, 1))
    msp.add_polyline2d([(0, 0, 0.5, 0.5, 0), (20, 0, 0.2, 0, 0), (20, 10, 0, 0, 0)],
                       format="xyseb", dxfattribs={"color": 4})
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
    chinese = version not in ("R2004",)  # R2004 drawings of ezdxf are code page 1252
    msp.add_text("中文" if chinese else "Latin", dxfattribs={"height": 2.5, "width": 0.9}).set_placement(
        (3, 3), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("left", dxfattribs={"height": 2.0}).set_placement((3, 8))
    insert = msp.add_blockref("Door", (30, 0))
    insert.add_auto_attribs({"NUMBER": "D-1"})
    doc.layout("Layout1").add_line((0, 0), (100, 0))
    if version != "R12":
        msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)], dxfattribs={"const_width": 0.3})
        msp.add_mtext("多行文字\\P" + "x" * 400 if chinese else "lines\\P" + "x" * 400,
                      dxfattribs={"char_height": 2, "width": 50, "attachment_point": 1})
        hatch = msp.add_hatch(color=1)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
        msp.add_spline([(0, 0), (3, 4), (6, 0), (9, 4)])
        msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5)
        msp.add_linear_dim(base=(0, 12), p1=(0, 10), p2=(10, 10)).render()
        line = msp.add_line((0, 20), (10, 20))
        doc.groups.new("G1").extend([line])
        store = doc.rootdict.get_required_dict("GRIDWELL_CHECK")
        xrecord = doc.objects.add_xrecord(owner=store.dxf.handle)
        xrecord.reset([(1, "kept"), (40, 3.25), (90, 7)])
        store["RECORD"] = xrecord
        line.set_xdata("ACAD", [(1000, "xdata kept"), (1070, 3)])
        line.new_extension_dict().add_dictionary_var("VAR", "value")
    doc.saveas(path)


def fingerprint(entity, r12):
    def attribs(e):
        found = dict(e.dxf.all_existing_dxf_attribs())
        if r12:
            # R12 files have no owners, materials or plot styles; ezdxf makes them up on loading.
            for made_up in ("owner", "material_handle", "plotstyle_handle"):
                found.pop(made_up, None)
        return found

    kind = entity.dxftype()
    extra = None
    if kind == "LWPOLYLINE":
        extra = list(entity.get_points())
    elif kind == "MTEXT":
        extra = entity.text
    elif kind == "POLYLINE":
        extra = [attribs(v) for v in entity.vertices]
    elif kind == "INSERT":
        extra = [attribs(a) for a in entity.attribs]
    elif kind == "XRECORD":
        extra = [tuple(t) for t in entity.tags]
    return kind, attribs(entity), extra


def check_version(version):
    r12 = version == "R12"
    src = os.path.join(WORK, "ezdxf_%s.dxf" % version)
    copy = os.path.join(WORK, "ezdxf_%s_copy.dxf" % version)
    out = os.path.join(WORK, "ezdxf_%s_edited.dxf" % version)
    ezdxf_drawing(version, src)
    probe("copy", src, copy)
    check(open(copy, "rb").read() == open(src, "rb").read(), version + ": opened and saved, the bytes differ")

    report = probe("edit", src, out)
    check_made(audited(out, version + " edited"), report, out, version, r12)
    # Compared as read: the auditor mends ezdxf's own quirks in memory.
    before, doc = ezdxf.readfile(src), ezdxf.readfile(out)

    changed = {report[k] for k in ("lengthened", "scaled", "attached") if k in report}
    check("lengthened" in report and "scaled" in report, version + ": no polyline or TEXT to change")
    check(raw_handles(src) <= raw_handles(out), version + ": records lost: %s" % sorted(raw_handles(src) - raw_handles(out)))
    for handle in sorted(raw_handles(src)):
        entity, kept = before.entitydb.get(handle), doc.entitydb.get(handle)
        if entity is None:
            continue
        if kept is None:
            check(False, "%s: %s %s lost" % (version, entity.dxftype(), handle))
        elif handle not in changed and entity.dxftype() not in ("VERTEX", "SEQEND"):
            check(fingerprint(entity, r12) == fingerprint(kept, r12),
                  "%s: %s %s changed" % (version, entity.dxftype(), handle))
    check([b.name for b in before.blocks] == [b.name for b in doc.blocks], version + ": blocks differ")
    check({l.dxf.name for l in before.layers} < {l.dxf.name for l in doc.layers}, version + ": layers lost")
    check(len(doc.modelspace()) == len(before.modelspace()) + int(report["added"]),
          version + ": model space has %d entities" % len(doc.modelspace()))
    check(len(doc.layout("Layout1")) == len(before.layout("Layout1")), version + ": paper space changed")

    poly, was = doc.entitydb[report["lengthened"]], before.entitydb[report["lengthened"]]
    old, new = list(was.vertices), list(poly.vertices)
    check(abs(new[1].dxf.location.x - (old[1].dxf.location.x + 5)) < 1e-9
          and new[1].dxf.location.y == old[1].dxf.location.y, version + ": vertex not moved")
    check((new[0].dxf.start_width, new[0].dxf.end_width) == (0.3, 0.4), version + ": widths not set")
    check(poly.dxf.color == 6, version + ": colour not set")
    check([v.dxf.location for v in new[2:]] == [v.dxf.location for v in old[2:]], version + ": other vertices moved")
    check(doc.entitydb[report["scaled"]].dxf.width == 0.75, version + ": TEXT not scaled")
    if not r12:
        check(doc.entitydb[report["attached"]].dxf.attachment_point == 9, version + ": MTEXT not attached")


check_new()
for v in ("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"):
    check_version(v)
if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all ezdxf checks passed")
