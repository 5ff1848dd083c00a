// Drives the XLSX layer for the openpyxl check (openpyxl_check.py):
//   xlsx_probe dump IN        what we read, as JSON: sheets, cells, formats, sizes, merges
//   xlsx_probe write OUT      a new workbook with texts in runs, formats, sizes and merges
//   xlsx_probe edit IN OUT    IN with a few cells, formats and sizes changed
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "standins/sheet/rich_text.h"
#include "standins/sheet/standin_sheet.h"
#include "standins/sheet/xlsx/workbook_file.h"

namespace sheet = gw::sheet;
namespace xlsx = gw::sheet::xlsx;

namespace {

std::string json(std::u16string_view text) {
  std::string out = "\"";
  for (unsigned char c : gw::utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string number(double v) {
  std::ostringstream s;
  // Seventeen significant digits let the reader recover the same double, for example 0.1 prints as
  // 0.10000000000000001. Default formatting still drops trailing zeros, so 15.0 prints as 15.
  s.precision(17);
  s << v;
  return s.str();
}

std::string value(const sheet::CellValue& v) {
  if (const double* d = std::get_if<double>(&v)) return number(*d);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const std::u16string* s = std::get_if<std::u16string>(&v)) return json(*s);
  if (const sheet::CellError* e = std::get_if<sheet::CellError>(&v)) return json(e->text);
  // Any other alternative of the variant becomes JSON null.
  return "null";
}

void dump(const sheet::Workbook& book) {
  std::cout << "{\"active\":" << json(book.activeSheet()->name()) << ",\"sheets\":[";
  for (std::size_t i = 0; i < book.sheetCount(); ++i) {
    const sheet::Worksheet& s = *book.sheet(i);
    std::cout << (i ? "," : "") << "{\"name\":" << json(s.name()) << ",\"cells\":{";
    bool first = true;
    // Visits the whole sheet. Calls without a cell position are skipped, and each key is an
    // address such as "C3", built from the column letters and the row.
    s.visit(sheet::Area{1, 1, sheet::kMaxRows, sheet::kMaxColumns}, [&](const sheet::Cell& c,
                                                                        const sheet::CellRef* at) {
      if (!at) return;
      const sheet::CellFormat& f = c.format;
      std::cout << (first ? "" : ",") << "\"" << sheet::columnLetters(at->column) << at->row
                << "\":{\"value\":" << value(c.value) << ",\"text\":" << json(s.displayText(*at))
                << ",\"font\":[" << json(f.font.name) << "," << number(f.font.size) << ","
                << (f.font.bold ? "true" : "false") << "," << (f.font.italic ? "true" : "false")
                << "],\"align\":[" << f.horizontalAlignment << "," << f.verticalAlignment << ","
                << (f.wrapText ? "true" : "false") << "],\"format\":" << json(f.numberFormat)
                << ",\"bottom\":[" << f.borders[sheet::BorderIndex::Bottom].lineStyle << ","
                << f.borders[sheet::BorderIndex::Bottom].weight << ","
                << f.borders[sheet::BorderIndex::Bottom].colorIndex << "]}";
      // Cleared only after the first written cell, so commas fall between cells but never before
      // the first one.
      first = false;
    });
    std::cout << "},\"widths\":{";
    // A fixed window of the first eight columns and rows is reported, whether or not they hold
    // cells.
    for (std::int32_t c = 1; c <= 8; ++c)
      std::cout << (c > 1 ? "," : "") << "\"" << sheet::columnLetters(c)
                << "\":" << number(s.columnWidth(c));
    std::cout << "},\"heights\":{";
    for (std::int32_t r = 1; r <= 8; ++r)
      std::cout << (r > 1 ? "," : "") << "\"" << r << "\":[" << number(s.rowHeight(r)) << ","
                << (s.rowHeightCustom(r) ? "true" : "false") << "]";
    std::cout << "},\"merges\":[";
    for (std::size_t m = 0; m < s.mergedAreas().size(); ++m)
      std::cout << (m ? "," : "") << "\"" << sheet::formatArea(s.mergedAreas()[m], false, false)
                << "\"";
    // The selection ranges and the active cell are written as address text.
    std::cout << "],\"selection\":\"" << sheet::formatAddress(s.selection().areas, false, false)
              << "\",\"activeCell\":\""
              << sheet::formatArea(sheet::Area::of(s.selection().activeCell), false, false)
              << "\"}";
  }
  std::cout << "]}\n";
}

void fill(sheet::Worksheet& s) {
  s.setValue({1, 1}, std::u16string(u"Heading"));
  s.setFont({1, 1}, sheet::Font{.name = u"Carlito", .size = 14, .bold = true});
  s.setHorizontalAlignment({1, 1}, gw::xlCenter);
  // Area values run first row, first column, last row, last column, so this merge spans A1:C1 and
  // the selection below covers A2:B3.
  s.merge({1, 1, 1, 3});
  // Three runs with only the middle one subscript, so reading back must keep the run boundaries.
  s.setRichText({2, 1}, {{u"H", {}},
                         {u"2", sheet::Font{.position = sheet::VerticalPosition::Subscript}},
                         {u"O", {}}});
  // The two-decimal display of this value depends on how rounding treats its binary form.
  s.setValue({2, 2}, 2.675);
  s.setNumberFormat({2, 2}, u"0.00");
  s.setVerticalAlignment({2, 2}, gw::xlTop);
  s.setWrapText({2, 2}, true);
  s.setValue({2, 3}, true);
  s.setValue({3, 1}, std::u16string(u"表格 Ω"));
  s.setBorder({3, 1}, sheet::BorderIndex::Bottom, {gw::xlContinuous, gw::xlMedium, 3});
  s.setValue({3, 2}, 44927.0);
  s.setNumberFormat({3, 2}, u"m/d/yyyy");
  s.setRowHeight(2, 20.25);
  s.setColumnWidth(2, 56.25);
  // The width of column C comes from its content rather than from a set value.
  sheet::autoFitColumns(s, sheet::Area::wholeColumns(3, 3));
  s.select({sheet::Area{2, 1, 3, 2}});
}

void edit(sheet::Workbook& book) {
  sheet::Worksheet& s = *book.sheet(0);
  s.setValue({1, 2}, std::u16string(u"edited"));
  // Cell D10 lies beyond the dumped window of eight rows, so only its presence in the file shows
  // the edit.
  s.setValue({10, 4}, 123.0);
  s.setHorizontalAlignment({2, 1}, gw::xlRight);
  // Sets the font of the part of A1's text given by 0 and 1 to superscript.
  sheet::editCharacters(s.cell({1, 1}), 0, 1,
                        [](sheet::Font& f) { f.position = sheet::VerticalPosition::Superscript; });
  s.setRowHeight(4, 33.0);
  s.setColumnWidth(4, 72.0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string command = argc > 1 ? argv[1] : "";
    // Each command needs an exact argument count. Any other shape prints the usage and exits with
    // 2.
    if (command == "dump" && argc == 3) {
      dump(*xlsx::WorkbookFile::open(argv[2]).workbook());
    } else if (command == "write" && argc == 3) {
      auto book = std::make_shared<sheet::Workbook>(u"Probe");
      fill(*book->addSheet(u"Written"));
      book->addSheet(u"Second")->setValue({1, 1}, 1.0);
      // The WorkbookFile is built from the book alone, with no file it was opened from.
      xlsx::WorkbookFile(book).save(argv[2]);
    } else if (command == "edit" && argc == 4) {
      xlsx::WorkbookFile file = xlsx::WorkbookFile::open(argv[2]);
      edit(*file.workbook());
      // The edited book may be saved to a path other than the one it was read from.
      file.save(argv[3]);
    } else {
      std::cerr << "usage: xlsx_probe dump IN | write OUT | edit IN OUT\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
