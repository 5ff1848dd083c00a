// A running spreadsheet program with one workbook of two sheets, the first active, reached
// both through its C++ model and through automation.
#pragma once

#include <gtest/gtest.h>

#include "standins/sheet/standin_sheet.h"

namespace gw::sheet {

class SheetTest : public ::testing::Test {
 protected:
  std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>();
  std::shared_ptr<Application> app = Application::create(hooks);
  std::shared_ptr<Workbook> book = app->addWorkbook(u"Book1");
  std::shared_ptr<Worksheet> sheet = book->addSheet(u"Sheet1");
  std::shared_ptr<Worksheet> other = book->addSheet(u"Sheet2");
  Variant program = app->asVariant();
  Variant active = program.get("ActiveSheet");

  Variant range(const char* address) const { return active.get("Range", {address}); }
  Variant cells(int row, int column) const { return active.get("Cells", {row, column}); }
};

}  // namespace gw::sheet
