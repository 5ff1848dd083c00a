/*
 * Looks up a table by name and appends a record built tag by tag from a pattern, then raises the
 * table head's record count when needed. The new record starts with the pattern's type tag. It
 * gets a fresh 5 when the drawing uses handles, and a 330 to the table head when the drawing has
 * subclass markers and the head has a handle.
 */
#include "standins/cad/file/table_records.h"

#include "standins/cad/file/tag_edits.h"

namespace gw::cad::file {

dxf::Table* findTable(dxf::Document& document, std::string_view tableName) {
  dxf::Tables* tables = document.tables();
  return tables ? tables->find(tableName) : nullptr;
}

const dxf::Record& addTableRecord(dxf::Document& document, dxf::Table& table,
                                  const dxf::Record& pattern, std::string_view name) {
  const bool modern = dxf::hasSubclassMarkers(document.version());
  dxf::Record record;
  record.tags.emplace_back(0, pattern.type());
  if (document.usesHandles()) {
    record.tags.emplace_back(5, document.newHandle());
  }
  if (modern && !table.head.handle().empty()) record.tags.emplace_back(330, table.head.handle());
  const dxf::Record own = ownCopy(pattern);
  // Tag 0 of the copy is the type, already written. Handles (5, 105) and owners (330) are skipped
  // in favour of the new ones, and 100 markers in drawings without them. Each 2 tag takes the new
  // name.
  for (std::size_t i = 1; i < own.tags.size(); ++i) {
    const dxf::Tag& t = own.tags[i];
    if (t.code() == 5 || t.code() == 105 || t.code() == 330 || (t.code() == 100 && !modern))
      continue;
    // Made anew, so that the lines end as the drawing's do (the pattern may be the template's).
    record.tags.emplace_back(t.code(), t.code() == 2 ? name : t.value());
  }
  table.records.push_back(std::move(record));

  // The head's 70 is raised to the record count, never lowered; a head without 70 gets none.
  if (dxf::Tag* n = table.head.find(70)) {
    if (n->toInteger().value_or(0) < static_cast<std::int64_t>(table.records.size()))
      n->setInteger(static_cast<std::int64_t>(table.records.size()));
  }
  return table.records.back();
}

}  // namespace gw::cad::file
