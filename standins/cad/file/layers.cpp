/*
 * Checks layer names and adds a missing layer to the LAYER table, copying layer "0" or, lacking
 * it, the table's first record.
 */
#include "standins/cad/file/layers.h"

#include <algorithm>
#include <string>

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/cad/file/table_records.h"

namespace gw::cad::file {

void checkLayerName(const dxf::Document& document, std::u16string_view name) {
  const bool control = std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20; });
  if (name.empty() || control || name.find_first_of(u"<>/\\\":;?*|=`") != std::u16string_view::npos)
    throw AutomationError("Invalid layer name \"" + utf16ToUtf8(name) + "\"");
  // The name check has already refused a backslash in the name itself, so a backslash in the
  // encoded bytes can only come from how the codec writes a character the code page lacks.
  if (document.encode(name).find('\\') != std::string::npos) {
    throw AutomationError("The layer name \"" + utf16ToUtf8(name) +
                          "\" has characters the drawing's code page cannot hold");
  }
}

void ensureLayer(dxf::Document& document, std::u16string_view name) {
  checkLayerName(document, name);
  const std::string bytes = document.encode(name);
  dxf::Table* layers = findTable(document, "LAYER");
  // An empty table gives no record to copy, so nothing is added. A layer already found by its
  // encoded bytes is left as it is.
  if (layers == nullptr || layers->records.empty() || layers->find(bytes) != nullptr) return;
  const dxf::Record* pattern = layers->find("0");
  // Copied: the pattern lives in the table the new record is appended to.
  const dxf::Record copy = pattern ? *pattern : layers->records.front();
  addTableRecord(document, *layers, copy, bytes);
}

}  // namespace gw::cad::file
