/*
 * Sets up each Excel→ACAD test and gives it helpers to prepare the sheet and inspect the result.
 * The constructor creates the CAD and spreadsheet applications, each with its own call hooks. It
 * adds Book1 with Sheet1 and registers both applications under their program names. It switches
 * recording on only after all of that is done. Tests then size cells, draw borders, select an
 * area, queue two picks and call run(). Afterwards they read the drawing's entities and count the
 * logged calls; the destructor revokes the registrations.
 */
#include "tests/excel2cad/table_run_fixture.h"

#include <algorithm>

#include "excel2cad/excel_to_cad.h"

namespace gw::excel2cad::testing {

sheet::Border line(int weight, int colorIndex) {
  return sheet::Border{xlContinuous, weight, colorIndex};
}

TableRunTest::TableRunTest() {
  cadApp = cad::Application::create(cadHooks);
  sheetApp = sheet::Application::create(sheetHooks);
  sheet = sheetApp->addWorkbook(u"Book1")->addSheet(u"Sheet1");
  // The cookies are kept so the destructor can undo exactly these two registrations.
  cookies_.push_back(cad::registerRunning(cadApp, "AutoCAD.Application"));
  cookies_.push_back(sheetApp->registerAs("Excel.Application"));
  cadHooks->setRecording(true);
  sheetHooks->setRecording(true);
}

TableRunTest::~TableRunTest() {
  // Removes each registration made in the constructor from the running object table, so no later
  // lookup reaches this test's applications.
  for (auto cookie : cookies_) runningObjects().revoke(cookie);
}

void TableRunTest::sizeGrid(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t rows,
                            std::int32_t columns, double columnWidth, double rowHeight) {
  // Both ranges are inclusive: first column 2 with 3 columns sets widths of columns 2 to 4; a
  // count of 0 gives an end before the start.
  sheet->setColumnWidths(firstColumn, firstColumn + columns - 1, columnWidth);
  sheet->setRowHeights(firstRow, firstRow + rows - 1, rowHeight);
}

void TableRunTest::gridBorders(const sheet::Area& area, const sheet::Border& border) {
  // Every cell gets its own four edges, so an edge shared by two neighbours is set twice, as one
  // cell's Right and the next cell's Left.
  for (std::int32_t r = area.top; r <= area.bottom; ++r) {
    for (std::int32_t c = area.left; c <= area.right; ++c) {
      for (auto edge : {sheet::BorderIndex::Top, sheet::BorderIndex::Left,
                        sheet::BorderIndex::Bottom, sheet::BorderIndex::Right}) {
        sheet->setBorder({r, c}, edge, border);
      }
    }
  }
}

void TableRunTest::pick(double x1, double y1, double x2, double y2) {
  // The two points are queued in order, x1,y1 before x2,y2, for the run to take from the pick
  // queue.
  cadApp->picks().push(x1, y1);
  cadApp->picks().push(x2, y2);
}

void TableRunTest::run() {
  RunExcelToCad(state, port);
}

std::vector<const cad::Entity*> TableRunTest::entities(cad::EntityKind kind) const {
  std::vector<const cad::Entity*> out;
  for (const cad::Entity& e : cadApp->drawing().entities())
    if (e.kind == kind) out.push_back(&e);
  return out;
}

static std::size_t countOf(const CallHooks& hooks, std::string_view line) {
  // Counts only log lines exactly equal to `line`; a prefix or a member name alone matches
  // nothing.
  return static_cast<std::size_t>(std::count(hooks.log().begin(), hooks.log().end(), line));
}

std::size_t TableRunTest::sheetCalls(std::string_view classAndMember) const {
  return countOf(*sheetHooks, classAndMember);
}

std::size_t TableRunTest::cadCalls(std::string_view classAndMember) const {
  return countOf(*cadHooks, classAndMember);
}

std::vector<double> ends(const cad::Entity& polyline) {
  // EXPECT_EQ records a failure without stopping; fewer than two vertices then return an empty
  // vector, and more than two return only the first two.
  EXPECT_EQ(polyline.vertices.size(), 2u);
  if (polyline.vertices.size() < 2) return {};
  const auto& a = polyline.vertices[0].at;
  const auto& b = polyline.vertices[1].at;
  return {a.x, a.y, b.x, b.y};
}

}  // namespace gw::excel2cad::testing
