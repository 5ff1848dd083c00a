"""Checks what the DXF layer writes with a third-party reader (ezdxf).

Run with the system Python that has ezdxf:  /usr/bin/python3 ezdxf_check.py DXF_PROBE WORKDIR

1. The new-drawing template passes ezdxf's auditor.
2. Drawings made by ezdxf in each version (layers, blocks with attributes, several entity
   kinds, dimensions, groups, extension dictionaries, XRECORDs) are read and written back byte
   for byte; with new entities appended and a polyline lengthened, ezdxf's auditor finds no
   error, every entity, layer, block and object is still there with the same values, and the
   only bytes that changed are the appended entities, the handle seed and the moved vertex.
"""
import os
import re
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import recover
    from ezdxf.tools.text import MTextParser, TokenType, caret_decode
except ImportError:
    print("ezdxf is not installed for", sys.executable)
    sys.exit(77)  # CTest: skipped

PROBE = sys.argv[1]
WORK = sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []

TEXT = "表格文字 Ω"
# A caret ends the first 250 characters of the MTEXT; the stacks are those the conversions write.
MTEXT = ("{\\H0.7x;小字}" + "".join("行%dabc" % (i % 10) for i in range(40)) + "x" * 37
         + "^Jm\\S2^;\\S^2;" + "\\P第二段 \\S1^2; end")
MTEXT_STACKS = [("2", "", "^"), ("", "2", "^"), ("1", "2", "^")]


def unescaped(text):
    """A value with its \\U+XXXX escapes resolved (ezdxf keeps them as they are)."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def decoded(text):
    """A value as drawn: escapes resolved and caret notation ("^ " a caret) undone."""
    return caret_decode(unescaped(text))


def stacks(mtext):
    """The stacks of an MTEXT as ezdxf's MTEXT parser reads them from the stored value."""
    return [t.data for t in MTextParser(unescaped(mtext)) if t.type == TokenType.STACK]


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def probe(*args):
    run = subprocess.run([PROBE, *args], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("dxf_probe %s failed: %s" % (" ".join(args), run.stderr))
    return run.stdout


def audit(path, what, recover_too=False):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors:
        print("  audit error:", e.message)
    check(not auditor.has_errors, "%s: ezdxf's auditor found %d errors" % (what, len(auditor.errors)))
    check(not auditor.fixes, "%s: ezdxf's auditor mended %d things" % (what, len(auditor.fixes)))
    if recover_too:
        # ezdxf's recover mode trips over the lower-case \U+ escapes ezdxf itself writes, so
        # it reads only files that are wholly ours.
        _, recovered = recover.readfile(path)
        check(not recovered.has_errors, "%s: ezdxf's recover found errors" % what)
    return doc


def raw_handles(path):
    """Handles (codes 5 and 105) of a file's records, outside the HEADER."""
    with open(path, "rb") as f:
        lines = f.read().splitlines()
    handles = set()
    section = None
    record = previous = b""
    for code, value in zip(lines[0::2], lines[1::2]):
        code = int(code)
        value = value.strip()
        if code == 2 and previous == b"SECTION":
            section = value
        previous = value if code == 0 else b""
        if code == 0:
            record = value
        elif code in (5, 105) and section != b"HEADER" and value and not (record == b"DIMSTYLE" and code == 5):
            handles.add(value.decode().upper())
    return handles


def check_mtext_pieces(path, what):
    """No piece (group 3) of an MTEXT is longer than 250 characters or ends in a caret that a
    reader joining the pieces would pair with the next piece's first character."""
    with open(path, "rb") as f:
        lines = f.read().splitlines()
    record = None
    for code, value in zip(lines[0::2], lines[1::2]):
        if int(code) == 0:
            record = value.strip()
        elif int(code) == 3 and record == b"MTEXT":
            for encoding in ("utf-8", "gbk", "latin-1"):
                try:
                    text = value.decode(encoding)
                    break
                except UnicodeDecodeError:
                    continue
            # (Characters the code page cannot hold become 7-character \U+ escapes, which the
            # split does not count: such pieces are left out of the length check.)
            check(len(text) <= 250 or "\\U+" in text,
                  "%s: an MTEXT piece of %d characters" % (what, len(text)))
            check(not text.endswith("^"), "%s: an MTEXT piece ends in a caret" % what)


def fingerprint(entity, version):
    attribs = dict(entity.dxf.all_existing_dxf_attribs())
    if version == "R12":
        # R12 files have no owners, materials or plot styles; ezdxf makes them up on loading.
        for made_up in ("owner", "material_handle", "plotstyle_handle"):
            attribs.pop(made_up, None)
    extra = None
    kind = entity.dxftype()
    if kind == "LWPOLYLINE":
        extra = list(entity.get_points())
    elif kind == "MTEXT":
        extra = entity.text
    elif kind == "XRECORD":
        extra = [tuple(t) for t in entity.tags]
    elif kind == "POLYLINE":
        extra = [tuple(v.dxf.location) for v in entity.vertices]
    return kind, attribs, extra


def ezdxf_drawing(version, path):
    doc = ezdxf.new(version)
    # R12 and R2000 in code page 936; R2004 in the default 1252, where ezdxf writes Chinese
    # as \U+ escapes (and then takes a layer name with escapes for a bad name: none here).
    if version in ("R12", "R2000"):
        doc.encoding = "gbk"  # written as $DWGCODEPAGE ANSI_936
    doc.layers.add("Walls", color=3)
    layer = "表格" if version != "R2004" else "Table"
    doc.layers.add(layer, color=5)
    door = doc.blocks.new("Door")
    door.add_line((0, 0), (1, 2), dxfattribs={"layer": "Walls"})
    door.add_circle((0.5, 1), 0.25)
    door.add_attdef("NUMBER", (0, -1), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls", "color": 2})
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((0, 5), 3, 0, 90)
    msp.add_point((1, 1))
    msp.add_polyline2d([(0, 0, 0.5, 0.5, 0), (20, 0, 0.2, 0, 0), (20, 10, 0, 0, 0)],
                       format="xyseb", dxfattribs={"color": 4})
    msp.add_text(TEXT, dxfattribs={"height": 2.5, "layer": layer}).set_pos((3, 3))
    insert = msp.add_blockref("Door", (30, 0))
    insert.add_auto_attribs({"NUMBER": "D-1"})
    paper = doc.layout("Layout1")
    paper.add_line((0, 0), (100, 0))
    if version != "R12":
        msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)], dxfattribs={"const_width": 0.3})
        msp.add_mtext("多行文字\\P" + "x" * 400, dxfattribs={"char_height": 2, "width": 50})
        hatch = msp.add_hatch(color=1)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
        msp.add_spline([(0, 0), (3, 4), (6, 0), (9, 4)])
        msp.add_linear_dim(base=(0, 12), p1=(0, 10), p2=(10, 10)).render()
        line = msp.add_line((0, 20), (10, 20))
        doc.groups.new("G1").extend([line])
        store = doc.rootdict.get_required_dict("GRIDWELL_TEST")
        xrecord = doc.objects.add_xrecord(owner=store.dxf.handle)
        xrecord.reset([(1, "kept"), (40, 3.25), (90, 7)])
        store["RECORD"] = xrecord
        line.set_xdata("ACAD", [(1000, "xdata kept"), (1070, 3)])
        ext = line.new_extension_dict()
        ext.add_dictionary_var("VAR", "value")
    doc.saveas(path)


def check_version(version):
    name = "ezdxf_" + version
    src = os.path.join(WORK, name + ".dxf")
    copy = os.path.join(WORK, name + "_copy.dxf")
    out = os.path.join(WORK, name + "_appended.dxf")
    ezdxf_drawing(version, src)
    original = open(src, "rb").read()

    probe("copy", src, copy)
    check(open(copy, "rb").read() == original, version + ": read and written back, the bytes differ")

    report = probe("append", src, out)
    given = {}
    lengthened = None
    for line in report.splitlines():
        words = line.split()
        if words[0] == "lengthened":
            lengthened = (words[1], words[2])
        else:
            given.setdefault(words[0], []).append(words[1])
    check(lengthened is not None, version + ": no polyline was lengthened")

    audit(out, version + " appended")
    check_mtext_pieces(out, version + " appended")
    # Compared as loaded: the auditor mends ezdxf's own quirks in memory.
    before = ezdxf.readfile(src)
    after = ezdxf.readfile(out)

    # Every record of the original is still there, unchanged (but the moved vertex).
    old_handles = raw_handles(src)
    new_handles = raw_handles(out)
    check(old_handles <= new_handles, version + ": records lost: %s" % sorted(old_handles - new_handles))
    for handle in sorted(old_handles):
        a, b = before.entitydb.get(handle), after.entitydb.get(handle)
        if a is None:
            continue
        if b is None:
            check(False, "%s: %s %s lost" % (version, a.dxftype(), handle))
            continue
        if lengthened and handle in lengthened:
            continue
        check(fingerprint(a, version) == fingerprint(b, version),
              "%s: %s %s changed" % (version, a.dxftype(), handle))
    check([l.dxf.name for l in before.layers] == [l.dxf.name for l in after.layers], version + ": layers differ")
    check([b.name for b in before.blocks] == [b.name for b in after.blocks], version + ": blocks differ")
    check(len(before.modelspace()) + len(sum(given.values(), [])) == len(after.modelspace()),
          version + ": model space has %d entities" % len(after.modelspace()))

    # The moved vertex.
    if lengthened:
        poly = after.entitydb[lengthened[0]]
        old_poly = before.entitydb[lengthened[0]]
        moved = list(poly.vertices)[1].dxf.location
        was = list(old_poly.vertices)[1].dxf.location
        check(abs(moved.x - (was.x + 5)) < 1e-9 and moved.y == was.y, version + ": vertex not moved")

    # The new entities as ezdxf reads them.
    poly = after.entitydb[given["polyline"][0]]
    check(poly.dxftype() == "POLYLINE" and len(poly.vertices) == 3, version + ": new polyline")
    widths = [(v.dxf.start_width, v.dxf.end_width) for v in poly.vertices]
    check(widths == [(0.5, 0.5), (0.25, 0), (0, 0)], version + ": widths %s" % widths)
    check(poly.dxf.color == 1 and all(v.dxf.color == 1 for v in poly.vertices), version + ": colour")
    text = after.entitydb[given["text"][0]]
    check(decoded(text.dxf.text) == TEXT, version + ": TEXT reads %r" % text.dxf.text)
    mtexts = [after.entitydb[h] for h in given.get("mtext", [])]
    if version == "R12":
        check(not mtexts, version + ": an MTEXT made at tag level")
    else:
        check(len(mtexts) == 1 and decoded(mtexts[0].text) == MTEXT,
              version + ": MTEXT reads %r" % mtexts[0].text)
        check(stacks(mtexts[0].text) == MTEXT_STACKS,
              version + ": MTEXT stacks read %r" % stacks(mtexts[0].text))
        owner = after.modelspace().block_record_handle
        check(all(after.entitydb[h].dxf.owner == owner for hs in given.values() for h in hs),
              version + ": new entities are not owned by model space")
    seed = int(after.header["$HANDSEED"], 16)
    check(seed > max(int(h, 16) for h in new_handles), version + ": $HANDSEED %X is not past every handle" % seed)

    # Byte level: only the appended entities, the seed and the moved vertex differ.
    old_lines = original.splitlines(keepends=True)
    new_lines = open(out, "rb").read().splitlines(keepends=True)
    pairs = list(zip(old_lines[0::2], old_lines[1::2]))
    section = None
    for i, (code, value) in enumerate(pairs):
        if code.strip() == b"2" and i and pairs[i - 1][1].strip() == b"SECTION":
            section = value.strip()
        if section == b"ENTITIES" and code.strip() == b"0" and value.strip() == b"ENDSEC":
            cut = 2 * i
            break
    added = len(new_lines) - len(old_lines)
    check(new_lines[cut + added:] == old_lines[cut:], version + ": bytes after ENTITIES differ")
    changed = [i for i in range(cut) if new_lines[i] != old_lines[i]]
    allowed = 1 + (2 if lengthened else 0)
    check(len(changed) == allowed, version + ": %d lines before the new entities changed" % len(changed))
    for i in changed:
        check(re.match(rb"\s*(5|10|20)\s*$", old_lines[i - 1]) is not None,
              version + ": line %d changed: %r" % (i + 1, old_lines[i]))


def check_template():
    path = os.path.join(WORK, "new.dxf")
    probe("new", path)
    doc = audit(path, "template", recover_too=True)
    check(doc.dxfversion == "AC1015", "template: version %s" % doc.dxfversion)
    check("CJK" in doc.styles and "0" in doc.layers, "template: style CJK or layer 0 missing")
    check(doc.block_records.has_entry("*Model_Space"), "template: no *Model_Space")

    out = os.path.join(WORK, "new_appended.dxf")
    report = probe("append", "new", out)
    doc = audit(out, "template with new entities", recover_too=True)
    check_mtext_pieces(out, "template with new entities")
    handles = dict(line.split() for line in report.splitlines())
    check(doc.entitydb[handles["text"]].dxf.text == TEXT, "template: TEXT")
    check(decoded(doc.entitydb[handles["mtext"]].text) == MTEXT, "template: MTEXT")
    check(stacks(doc.entitydb[handles["mtext"]].text) == MTEXT_STACKS, "template: MTEXT stacks")
    check(doc.entitydb[handles["text"]].dxf.style == "CJK", "template: TEXT style")
    raw = open(out, "rb").read()
    check(TEXT.replace("Ω", "").encode("gbk") in raw, "template: TEXT is not stored as code page 936")


check_template()
for v in ("R12", "R2000", "R2004", "R2007", "R2018"):
    check_version(v)
if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all ezdxf checks passed")
