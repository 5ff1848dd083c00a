// Drives the drawing file for the ezdxf check (ezdxf_drawing_file_check.py):
//   cad_file_probe copy IN OUT        open through the drawing and save
//   cad_file_probe edit IN|new OUT    what a conversion does through automation: lengthen,
//                                     widen and colour the first 2-D polyline, add a bordered
//                                     cell, an MTEXT and TEXTs (Chinese among them), change an
//                                     existing TEXT and MTEXT and a layer; prints the handles
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "platform/automation.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"

namespace cad = gw::cad;
using gw::Arg;
using gw::SafeArray;
using gw::Variant;

namespace {

Variant point(double x, double y, double z = 0.0) {
  return Variant(gw::makePoint(x, y, z));
}

// Builds a long MTEXT: a group with a height code, a paragraph break, then 40 runs of "表格", a
// digit cycling 0 to 9 and "abc ", then a second paragraph holding a stack code.
std::u16string mtextContents() {
  std::u16string s = u"{\\H0.7x;上标}\\P";
  for (int i = 0; i < 40; ++i)
    s += u"表格" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"abc ";
  return s + u"\\P第二段 \\S1^2; end";
}

// The first entity of that type.
std::optional<Variant> firstOfType(const Variant& ms, std::int32_t type) {
  // Walks ModelSpace by position, reading Count on each pass, and answers the first match or
  // nothing.
  for (std::int32_t i = 0; i < ms.get("Count").toInt32(); ++i) {
    Variant e = ms.call("Item", {i});
    if (e.get("EntityType").toInt32() == type) return e;
  }
  return std::nullopt;
}

void edit(cad::file::DrawingFile& file) {
  Variant ms = file.application().asVariant().get("ActiveDocument").get("ModelSpace");
  // Counts entities in the document's entity section, or 0 if it has none, so the final line can
  // print how many this edit added.
  const std::size_t before =
      file.document().entities() ? file.document().entities()->entities.size() : 0;

  // Type 23 picks the 2-D polyline, 32 a TEXT and 21 an MTEXT.
  if (std::optional<Variant> p = firstOfType(ms, 23)) {
    // Coordinate 1 is the second vertex. It moves 5 along x and keeps its y.
    std::vector<double> second = p->get("Coordinate", {Arg(1)}).array().toDoubles();
    p->put("Coordinate", {Arg(1)}, point(second.at(0) + 5.0, second.at(1)));
    // Segment 0 gets width 0.3 at its start and 0.4 at its end.
    p->call("SetWidth", {0, 0.3, 0.4});
    p->put("color", std::int32_t{6});
    std::cout << "lengthened " << p->get("Handle").toUtf8() << "\n";
  }
  if (std::optional<Variant> t = firstOfType(ms, 32)) {
    t->put("ScaleFactor", 0.75);
    std::cout << "scaled " << t->get("Handle").toUtf8() << "\n";
  }
  if (std::optional<Variant> m = firstOfType(ms, 21)) {
    m->put("AttachmentPoint", std::int32_t{9});
    std::cout << "attached " << m->get("Handle").toUtf8() << "\n";
  }

  Variant cell =
      ms.call("AddPolyline", {Variant(SafeArray::ofDoubles({0, 0, 0, 100, 0, 0, 100, -50, 0}))});
  cell.call("SetWidth", {0, 0.5, 0.5});
  // Segment 1 tapers from 0.25 to 0.
  cell.call("SetWidth", {1, 0.25, 0.0});
  cell.put("color", std::int32_t{1});
  std::cout << "polyline " << cell.get("Handle").toUtf8() << "\n";

  Variant m = ms.call("AddMText", {point(10, 40), 80.0, mtextContents()});
  m.put("AttachmentPoint", std::int32_t{5});
  m.put("Height", 3.5);
  m.put("Rotation", 0.5);
  std::cout << "mtext " << m.get("Handle").toUtf8() << "\n";

  Variant t = ms.call("AddText", {u"表格文字 Ω", point(10, 10), 5.0});
  t.put("ScaleFactor", 0.8);
  // The z of 2 gives the text an elevation.
  t.put("InsertionPoint", point(10, 10, 2));
  std::cout << "text " << t.get("Handle").toUtf8() << "\n";
  Variant plain = ms.call("AddText", {"plain", point(10, 0), 2.5});
  try {
    plain.put("Layer", u"表格");
  } catch (const gw::AutomationError&) {
    plain.put("Layer", "Table");  // a drawing of code page 1252 cannot hold that name
  }
  std::cout << "plain " << plain.get("Handle").toUtf8() << "\n";
  std::cout << "layer " << plain.get("Layer").toUtf8() << "\n";

  std::cout << "added " << file.document().entities()->entities.size() - before << "\n";
}

}  // namespace

// Returns 2 for bad usage, 1 for any exception and 0 on success.
int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc != 4 || (command != "copy" && command != "edit")) {
      std::cerr << "usage: cad_file_probe copy IN OUT | edit IN|new OUT\n";
      return 2;
    }
    auto app = cad::Application::create();
    const std::string in = argv[2];
    // "new" creates an empty drawing only for edit. For copy it is taken as a file name.
    cad::file::DrawingFile file = in == "new" && command == "edit"
                                      ? cad::file::DrawingFile::create(app)
                                      : cad::file::DrawingFile::open(app, in);
    if (command == "edit") edit(file);
    // The save comes after any edits, so the output holds them.
    file.save(argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "cad_file_probe: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
