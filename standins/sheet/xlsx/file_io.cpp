/*
 * Reads a workbook file whole, within kMaxFileBytes, and turns the file layer's ReadError into an
 * XlsxError that names the path.
 */
#include "standins/sheet/xlsx/file_io.h"

#include "platform/files/whole_file.h"
#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

std::string readWholeFile(const std::filesystem::path& path) {
  try {
    return files::readWholeFile(path, {kMaxFileBytes, "a workbook file"});
  } catch (const files::ReadError& e) {
    throw XlsxError(path.string(), "", e.reason());
  }
}

}  // namespace gw::sheet::xlsx
