/*
 * Binds each of the three conversion handlers to the program's own run function for that
 * conversion.
 */
#include "app/conversion_bindings.h"

#include "cad2excel/cad_to_excel.h"
#include "excel2cad/excel_to_cad.h"
#include "word2cad/word_to_cad.h"

namespace gw::app {

ConversionBindings programConversions() {
  ConversionBindings bindings;
  bindings.excelToCad = &excel2cad::RunExcelToCad;
  bindings.cadToExcel = &cad2excel::RunCadToExcel;
  bindings.wordToCad = &word2cad::RunWordToCad;
  return bindings;
}

}  // namespace gw::app
