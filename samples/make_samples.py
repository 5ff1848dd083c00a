#!/usr/bin/python3
"""Writes the bundled sample documents of Gridwell into the folder given (default: beside this
script). Run with Debian's /usr/bin/python3, which has ezdxf.

materials.xlsx  a bordered material list: a merged title, a thick outline, thin and coloured
                inner lines, H2O with a subscript, m2 with a superscript, an underlined note,
                and a saved selection B2:D7
site-notes.txt  a short Chinese site note for word2cad
site-notes.docx the same note as a DOCX document
survey.dxf      a drawing with a small table of TEXT and MTEXT entities for cad2excel
"""
import os
import sys
import zipfile

import ezdxf

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<bookViews><workbookView activeTab="0"/></bookViews>
<sheets><sheet name="材料表" sheetId="1" r:id="rId1"/></sheets>
</workbook>"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""

# Fonts: 0 body, 1 title (bold, 14 pt). Borders: 0 none, 1 thin all round, 2 thick outline top
# and left, thin elsewhere, 3 thin with a red (palette 10) bottom, 4 thick bottom.
STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="2">
<font><sz val="11"/><name val="Calibri"/></font>
<font><b/><sz val="14"/><name val="Calibri"/></font>
</fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="5">
<border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="thin"/><right style="thin"/><top style="thin"/><bottom style="thin"/><diagonal/></border>
<border><left style="thick"/><right style="thin"/><top style="thick"/><bottom style="thin"/><diagonal/></border>
<border><left style="thin"/><right style="thin"/><top style="thin"/><bottom style="medium"><color indexed="10"/></bottom><diagonal/></border>
<border><left style="thick"/><right style="thick"/><top style="thin"/><bottom style="thick"/><diagonal/></border>
</borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="6">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="2" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="3" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="left" vertical="center"/></xf>
<xf numFmtId="2" fontId="0" fillId="0" borderId="3" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="4" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="left" vertical="top"/></xf>
</cellXfs>
</styleSheet>"""

def run(text, vert=None, underline=False):
    props = ""
    if vert:
        props += '<vertAlign val="%s"/>' % vert
    if underline:
        props += "<u/>"
    props = "<rPr>%s<sz val=\"11\"/></rPr>" % props if props else ""
    return '<r>%s<t xml:space="preserve">%s</t></r>' % (props, text)

STRINGS = [
    "<t>材料表</t>",
    "<t>名称</t>", "<t>规格</t>", "<t>数量</t>",
    "<t>水</t>", run("H") + run("2", "subscript") + run("O"),
    "<t>钢板</t>", run("10 m") + run("2", "superscript"),
    "<t>水泥</t>", "<t>P.O 42.5</t>",
    run("备注：") + run("现场复核", underline=True),
]

def shared_strings():
    items = "".join("<si>%s</si>" % s for s in STRINGS)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'count="%d" uniqueCount="%d">%s</sst>' % (len(STRINGS), len(STRINGS), items))

def cell(ref, style, string=None, number=None):
    if string is not None:
        return '<c r="%s" s="%d" t="s"><v>%d</v></c>' % (ref, style, string)
    if number is not None:
        return '<c r="%s" s="%d"><v>%s</v></c>' % (ref, style, number)
    return '<c r="%s" s="%d"/>' % (ref, style)

SHEET_ROWS = [
    (2, 24, [cell("B2", 1, 0), cell("C2", 1), cell("D2", 1)]),
    (3, 18, [cell("B3", 2, 1), cell("C3", 2, 2), cell("D3", 2, 3)]),
    (4, 18, [cell("B4", 3, 4), cell("C4", 3, 5), cell("D4", 4, number="12")]),
    (5, 18, [cell("B5", 3, 6), cell("C5", 3, 7), cell("D5", 4, number="3.5")]),
    (6, 18, [cell("B6", 3, 8), cell("C6", 3, 9), cell("D6", 4, number="40")]),
    (7, 30, [cell("B7", 5, 10), cell("C7", 5), cell("D7", 5)]),
]

def worksheet():
    rows = "".join('<row r="%d" ht="%d" customHeight="1">%s</row>' % (r, h, "".join(cells))
                   for r, h, cells in SHEET_ROWS)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<sheetViews><sheetView workbookViewId="0">'
            '<selection activeCell="B2" sqref="B2:D7"/></sheetView></sheetViews>'
            '<cols><col min="2" max="2" width="16.7109375" customWidth="1"/>'
            '<col min="3" max="3" width="12.7109375" customWidth="1"/>'
            '<col min="4" max="4" width="8.7109375" customWidth="1"/></cols>'
            '<sheetData>%s</sheetData>'
            '<mergeCells count="2"><mergeCell ref="B2:D2"/><mergeCell ref="B7:D7"/></mergeCells>'
            '</worksheet>' % rows)

def write_materials(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        z.writestr("xl/styles.xml", STYLES)
        z.writestr("xl/sharedStrings.xml", shared_strings())
        z.writestr("xl/worksheets/sheet1.xml", worksheet())

NOTE = ["施工说明", "1. 钢板厚度10 mm，表面除锈后涂防锈漆两遍。",
        "2. 水泥采用P.O 42.5普通硅酸盐水泥，进场需复检。", "3. 未注明尺寸以现场实测为准。"]

def write_note_txt(path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(NOTE) + "\n")

def write_note_docx(path):
    body = "".join('<w:p><w:r><w:t xml:space="preserve">%s</w:t></w:r></w:p>' % line for line in NOTE)
    document = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
                '<w:body>%s<w:sectPr/></w:body></w:document>' % body)
    types = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/>'
             '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
             '</Types>')
    rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
            '</Relationships>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", types)
        z.writestr("_rels/.rels", rels)
        z.writestr("word/document.xml", document)

def write_survey(path):
    doc = ezdxf.new("R2000")
    doc.styles.new("CJK", dxfattribs={"font": "txt.shx", "bigfont": "gbcbig.shx"})
    msp = doc.modelspace()
    rows = [("点号", "X", "Y"), ("A1", "1203.50", "860.25"), ("A2", "1250.00", "862.10"),
            ("A3", "1301.75", "858.40")]
    for r, row in enumerate(rows):
        y = 100 - r * 10
        for c, text in enumerate(row):
            x = 5 + c * 40
            if c == 0:
                msp.add_mtext(text, dxfattribs={"insert": (x, y), "char_height": 3.5,
                                                "style": "CJK", "attachment_point": 7})
            else:
                msp.add_text(text, dxfattribs={"insert": (x, y), "height": 3.5, "style": "CJK"})
    for r in range(len(rows) + 1):
        msp.add_lwpolyline([(0, 106 - r * 10), (120, 106 - r * 10)])
    doc.saveas(path)

def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    write_materials(os.path.join(folder, "materials.xlsx"))
    write_note_txt(os.path.join(folder, "site-notes.txt"))
    write_note_docx(os.path.join(folder, "site-notes.docx"))
    write_survey(os.path.join(folder, "survey.dxf"))

if __name__ == "__main__":
    main()
