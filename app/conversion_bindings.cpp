#include "app/conversion_bindings.h"

#if GW_HAVE_EXCEL2CAD
#include "excel2cad/draw_excel_table.h"
#endif
#if GW_HAVE_CAD2EXCEL
#include "cad2excel/drb_cad_click.h"
#endif
#if GW_HAVE_WORD2CAD
#include "word2cad/drb_word_click.h"
#endif

namespace gw::app {

namespace {

[[maybe_unused]] ConversionHandler notInThisBuild(const char* conversion) {
  return [conversion](run::RunState&, run::WindowPort& port) {
    port.showMessage(std::string(conversion) + "：本版本未包含此功能");
  };
}

}  // namespace

ConversionBindings programConversions() {
  ConversionBindings bindings;
#if GW_HAVE_EXCEL2CAD
  bindings.excelToCad = &excel2cad::ButtonDrawExcelClick;
#else
  bindings.excelToCad = notInThisBuild("Excel→ACAD");
#endif
#if GW_HAVE_CAD2EXCEL
  bindings.cadToExcel = &cad2excel::DRBCADClick;
#else
  bindings.cadToExcel = notInThisBuild("ACAD→Excel");
#endif
#if GW_HAVE_WORD2CAD
  bindings.wordToCad = &word2cad::DRBWordClick;
#else
  bindings.wordToCad = notInThisBuild("Word→ACAD");
#endif
  return bindings;
}

}  // namespace gw::app
