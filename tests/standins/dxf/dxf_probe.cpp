// Drives the DXF layer for the ezdxf check (ezdxf_check.py):
//   dxf_probe new OUT            the new-drawing template
//   dxf_probe copy IN OUT        read and write back
//   dxf_probe append IN|new OUT  add a polyline, a TEXT and an MTEXT, lengthen the first
//                                polyline of the drawing; prints the handles involved
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "standins/cad/dxf/dxf_file.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"

namespace dxf = gw::cad::dxf;

namespace {

// The contents of the MTEXT and TEXT the check expects back.
const std::u16string kText = u"表格文字 Ω";
std::u16string mtextContents() {
  std::u16string s = u"{\\H0.7x;小字}";
  for (int i = 0; i < 40; ++i) {
    s += u'行';
    s += static_cast<char16_t>(u'0' + i % 10);
    s += u"abc";
  }
  // A caret where the first 250-character piece would end, then both kinds of stack.
  s += std::u16string(37, u'x') + u"^Jm\\S2^;\\S^2;";
  s += u"\r\n第二段 \\S1^2; end";
  return s;
}

void lengthenFirstPolyline(dxf::Document& doc) {
  if (doc.entities() == nullptr) return;
  for (dxf::Entity& e : doc.entities()->entities) {
    if (e.type() != "POLYLINE" || e.children.size() < 2) continue;
    const dxf::Tag* x = e.children[1].find(10);
    const dxf::Tag* y = e.children[1].find(20);
    if (!x || !y || !x->toDouble() || !y->toDouble()) continue;
    dxf::setVertexPoint(e, 1, *x->toDouble() + 5.0, *y->toDouble());
    std::cout << "lengthened " << e.handle() << " " << e.children[1].handle() << "\n";
    return;
  }
}

void append(dxf::Document& doc) {
  lengthenFirstPolyline(doc);
  const dxf::Tables* tables = doc.tables();
  const dxf::Table* styles = tables ? tables->find("STYLE") : nullptr;
  const bool cjk = styles && styles->find(dxf::kChineseTextStyle);

  dxf::NewPolyline p;
  p.color = 1;
  p.vertices = {{0, 0, 0.5, 0.5}, {100, 0, 0.25, 0}, {100, 50, 0, 0}};
  dxf::Entity& poly = dxf::addPolyline(doc, p);
  std::cout << "polyline " << poly.handle() << "\n";

  dxf::NewText t;
  t.x = 10;
  t.y = 10;
  t.height = 5;
  t.contents = kText;
  if (cjk) t.style = u"CJK";
  dxf::Entity& text = dxf::addText(doc, t);
  std::cout << "text " << text.handle() << "\n";

  // An R12 drawing has no MTEXT: the drawing file lays one out as TEXT entities itself.
  if (!dxf::hasSubclassMarkers(doc.version())) return;
  dxf::NewMText m;
  m.x = 10;
  m.y = 40;
  m.height = 3.5;
  m.referenceWidth = 80;
  m.attachment = 5;
  m.contents = mtextContents();
  if (cjk) m.style = u"CJK";
  const std::size_t before = doc.entities()->entities.size();
  dxf::addMText(doc, m);
  for (std::size_t i = before; i < doc.entities()->entities.size(); ++i) {
    std::cout << "mtext " << doc.entities()->entities[i].handle() << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "new" && argc == 3) {
      dxf::saveDocument(dxf::newDocument(), argv[2]);
    } else if (command == "copy" && argc == 4) {
      dxf::saveDocument(dxf::loadDocument(argv[2]), argv[3]);
    } else if (command == "append" && argc == 4) {
      dxf::Document doc =
          std::string(argv[2]) == "new" ? dxf::newDocument() : dxf::loadDocument(argv[2]);
      append(doc);
      dxf::saveDocument(doc, argv[3]);
    } else {
      std::cerr << "usage: dxf_probe new OUT | copy IN OUT | append IN|new OUT\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "dxf_probe: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
