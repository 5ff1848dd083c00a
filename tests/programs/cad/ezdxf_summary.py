"""Prints what ezdxf reads in a drawing gridwell-cad saved, as JSON: the entities of model space
by type, the texts, and the errors of ezdxf's auditor. Exits 77 when ezdxf is missing."""
import json
import sys

try:
    from ezdxf import recover
except ImportError:
    sys.exit(77)


def caret_decode(text):
    """A caret the writer escaped ("^ ") is a caret; the tests' texts hold no control codes."""
    return text.replace("^ ", "^")


doc, auditor = recover.readfile(sys.argv[1])
types = {}
texts = []
for e in doc.modelspace():
    types[e.dxftype()] = types.get(e.dxftype(), 0) + 1
    if e.dxftype() == "TEXT":
        texts.append(caret_decode(e.dxf.text))
    elif e.dxftype() == "MTEXT":
        texts.append(caret_decode(e.text))
print(json.dumps({"types": types, "texts": texts,
                  "errors": len(auditor.errors) + len(doc.audit().errors)}, ensure_ascii=False))
