// gridwell-demo: draws a small bundled table from the stand-in spreadsheet into the stand-in CAD
// program through the Excel→ACAD command, exactly as the window would run it, and prints what
// landed in the drawing.
#include <cstdio>
#include <exception>
#include <string>

#include "automation/run_state.h"
#include "excel2cad/draw_excel_table.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "standins/cad/application.h"
#include "standins/sheet/standin_sheet.h"
#include "tools/terminal_port.h"

namespace {

using gw::sheet::Area;
using gw::sheet::Border;
using gw::sheet::BorderIndex;
using gw::sheet::CellRef;
using gw::sheet::Font;
using gw::sheet::RichTextPiece;

// A material list: a merged title, a header row, three rows with a subscript, a superscript
// and an underlined note, thin inner lines and a thick outline.
void fillSampleSheet(gw::sheet::Worksheet& sheet) {
  // Each label is given as UTF-8 and stored in the cell as UTF-16 through utf8ToUtf16.
  auto text = [&](int row, int column, const char* utf8) {
    sheet.setValue(CellRef{row, column}, gw::utf8ToUtf16(utf8));
  };
  // Each Font sets one field and keeps the rest at their defaults. A piece given {} keeps the
  // cell's default format.
  Font sub, sup, under;
  sub.position = gw::sheet::VerticalPosition::Subscript;
  sup.position = gw::sheet::VerticalPosition::Superscript;
  under.underline = gw::sheet::kUnderlineSingle;

  text(2, 2, "材料表");
  // The title is written to B2 before B2:D2 is merged. Area lists the first row and column, then
  // the last, as the selection B2:D6 below shows.
  sheet.merge(Area{2, 2, 2, 4});
  text(3, 2, "名称");
  text(3, 3, "规格");
  text(3, 4, "数量");
  sheet.setRichText(CellRef{4, 2}, {{u"H", {}}, {u"2", sub}, {u"O", {}}});
  text(4, 3, "1 L");
  // The quantities are stored as numbers, not text, unlike the other cells.
  sheet.setValue(CellRef{4, 4}, 12.0);
  text(5, 2, "钢板");
  sheet.setRichText(CellRef{5, 3}, {{u"2 m", {}}, {u"2", sup}});
  sheet.setValue(CellRef{5, 4}, 3.5);
  sheet.setRichText(CellRef{6, 2}, {{u"备注：", {}}, {u"现场复核", under}});
  sheet.merge(Area{6, 2, 6, 4});

  // Row 2, the title, is 24 high and every other row is 18.
  for (int row = 2; row <= 6; ++row) {
    sheet.setRowHeight(row, row == 2 ? 24 : 18);
    for (int column = 2; column <= 4; ++column) {
      CellRef cell{row, column};
      // Rows 2 and 3, the title and header, are centered, and the body rows are left-aligned.
      sheet.setHorizontalAlignment(cell, row <= 3 ? gw::sheet::kAlignCenter : gw::sheet::kAlignLeft);
      sheet.setVerticalAlignment(cell, gw::sheet::kAlignCenter);
      Border thin{gw::sheet::kLineContinuous, gw::sheet::kWeightThin, gw::sheet::kColorAutomatic};
      Border thick{gw::sheet::kLineContinuous, gw::sheet::kWeightThick, 5};
      // Each cell gets only a top and a left border, and the inner lines come from the next cell's
      // top or left. Bottom and right borders are set only on row 6 and column 4. So C4 gets thin
      // top and left borders, and D6 gets thin top and left borders and thick bottom and right
      // ones.
      sheet.setBorder(cell, BorderIndex::Top, row == 2 ? thick : thin);
      sheet.setBorder(cell, BorderIndex::Left, column == 2 ? thick : thin);
      if (row == 6) sheet.setBorder(cell, BorderIndex::Bottom, thick);
      if (column == 4) sheet.setBorder(cell, BorderIndex::Right, thick);
    }
  }
  sheet.setColumnWidth(2, 90);
  sheet.setColumnWidth(3, 60);
  sheet.setColumnWidth(4, 45);
  // The Excel→ACAD command draws this selection.
  sheet.select({Area{2, 2, 6, 4}});
}

// Any kind other than polyline, MTEXT or TEXT prints as "OTHER".
const char* kindName(const gw::cad::Entity& e) {
  switch (e.kind) {
    case gw::cad::EntityKind::Polyline: return "POLYLINE";
    case gw::cad::EntityKind::MText: return "MTEXT";
    case gw::cad::EntityKind::Text: return "TEXT";
    default: return "OTHER";
  }
}

}  // namespace

int main() {
  auto excel = gw::sheet::Application::create();
  auto book = excel->addWorkbook(u"材料表.xlsx");
  fillSampleSheet(*book->addSheet(u"Sheet1"));
  // The sheet application is registered under this name before the command runs, since the command
  // reaches the applications by name.
  excel->registerAs("Excel.Application");

  auto cad = gw::cad::Application::create();
  gw::cad::registerRunning(cad, "AutoCAD.Application");
  // The command takes two points, in the order they were pushed.
  cad->picks().push(0, 100);  // the table's upper-left corner
  cad->picks().push(200, 0);  // its lower-right corner

  std::printf("Excel→ACAD: the selection B2:D6 of the sample sheet into the rectangle "
              "(0, 100) – (200, 0)\n");
  gw::run::RunState state;
  gw::tools::TerminalPort port(stderr);
  // The options are set by control name before the click, as the window's controls would hold
  // them.
  port.setOption("CBXBorderThick", "1");
  port.setOption("CBXBorderColor", "1");
  port.setOption("EditThin", "0.2");
  port.setOption("EditThick", "0.8");
  try {
    // A conversion that fails raises, and the demo then prints the message and exits with status
    // 1.
    gw::excel2cad::ButtonDrawExcelClick(state, port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Gridwell: %s\n", e.what());
    return 1;
  }

  const auto& entities = cad->drawing().entities();
  std::printf("\n%zu entities in the drawing after %llu automation calls:\n", entities.size(),
              static_cast<unsigned long long>(cad->hooks()->callCount() +
                                              excel->hooks()->callCount()));
  for (const auto& e : entities) {
    std::printf("  %-8s colour %3d", kindName(e), e.color);
    // A polyline prints its first vertex's start width and its first and last points. Every other
    // entity prints its text fields, with the contents turned back into UTF-8.
    if (e.isPolyline()) {
      std::printf("  width %.2f  (%.2f, %.2f) → (%.2f, %.2f)\n", e.vertices.front().startWidth,
                  e.vertices.front().at.x, e.vertices.front().at.y, e.vertices.back().at.x,
                  e.vertices.back().at.y);
    } else {
      std::printf("  at (%.2f, %.2f) attachment %d height %.3f  %s\n", e.text.insertion.x,
                  e.text.insertion.y, e.text.attachment, e.text.height,
                  gw::utf16ToUtf8(e.text.contents).c_str());
    }
  }
  return 0;
}
