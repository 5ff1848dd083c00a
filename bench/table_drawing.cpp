/*
 * Builds a new DXF document holding a grid of table cells, each cell made of four entities: a
 * thick top border polyline, a thin left border polyline, a TEXT in `textStyle` and an MTEXT.
 */
#include "bench/table_drawing.h"

#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"

namespace gw::bench {

cad::dxf::Document tableDrawing(int entities, const std::u16string& textStyle) {
  namespace dxf = cad::dxf;
  dxf::Document doc = dxf::newDocument();
  // One cell per four requested entities, and any remainder is dropped: `entities` = 10 gives 2
  // cells and 8 entities.
  for (int i = 0; i < entities / 4; ++i) {
    // Cells run 100 to a row, 20 wide and 8 tall, with rows going downwards. For example, cell 150
    // sits at x = 50 × 20 = 1000 and y = 1 × −8 = −8.
    const double x = (i % 100) * 20.0;
    const double y = (i / 100) * -8.0;
    dxf::NewPolyline border;
    border.color = static_cast<std::int16_t>(1 + i % 7);
    border.vertices = {{x, y, 0.35, 0.35}, {x + 20, y, 0.35, 0.35}};
    dxf::addPolyline(doc, border);
    // The same polyline record is reused for the left edge, so it keeps the colour; only the
    // vertices change, and this edge has zero width values.
    border.vertices = {{x, y, 0.0, 0.0}, {x, y - 8, 0.0, 0.0}};
    dxf::addPolyline(doc, border);
    dxf::NewText text;
    text.x = x + 1;
    text.y = y - 6;
    text.contents = u"单元格 " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    text.style = textStyle;
    dxf::addText(doc, text);
    dxf::NewMText mtext;
    mtext.x = x + 10;
    mtext.y = y - 4;
    mtext.attachment = 5;
    mtext.contents = u"{\\H0.7x;m\\S2^;}\\P第二行";
    dxf::addMText(doc, mtext);
  }
  return doc;
}

}  // namespace gw::bench
