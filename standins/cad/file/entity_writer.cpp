/*
 * Writes a drawing entity's change into the file's records of it. Layer and colour are written
 * first, on every record of the entity that carries them. Then the geometry or text is written by
 * the writer chosen by the record's own DXF type. A LINE's ends are rewritten coordinate by
 * coordinate, and only where before and after differ. The lists passed to the put calls name the
 * tags that a missing tag is placed after, so an added tag lands in its usual order.
 */
#include "standins/cad/file/entity_writer.h"

#include "standins/cad/file/tag_edits.h"

namespace gw::cad::file {

namespace {

// Calls fn for the records that carry the entity's layer and colour: the main one, and for a
// POLYLINE its VERTEX records and SEQEND. An INSERT's attributes have their own.
template <typename Fn>
void forEachRecord(dxf::Entity& e, Fn fn) {
  // The bool tells fn whether this is the main record, so callers can treat it apart from VERTEX
  // and SEQEND records.
  fn(e.main, true);
  // For every type but POLYLINE, the children (an INSERT's attributes among them) are left
  // untouched.
  if (e.type() != "POLYLINE") return;
  for (dxf::Record& child : e.children) fn(child, false);
  if (e.seqend) fn(*e.seqend, false);
}

void writeLayerAndColour(const dxf::Document& document, dxf::Entity& target, const Entity& before,
                         const Entity& after) {
  if (after.layer != before.layer) {
    const std::string bytes = document.encode(after.layer);
    forEachRecord(target, [&](dxf::Record& r, bool main) {
      // The main record always gets group 8. A VERTEX or SEQEND is rewritten only when it already
      // has an 8, so none is added to it.
      if (main || r.find(8)) putBytes(r, 8, bytes, {100, 330, 5, 0});
    });
  }
  if (after.color != before.color) {
    // Group 62 is put on every visited record, whether or not it held one.
    forEachRecord(target, [&](dxf::Record& r, bool) { putInteger(r, 62, after.color, {6, 8}); });
  }
}

void writeLineChange(dxf::Record& main, const Entity& before, const Entity& after) {
  // If either side has any number of vertices other than two, nothing is written.
  if (before.vertices.size() != 2 || after.vertices.size() != 2) return;
  for (int end = 0; end < 2; ++end) {
    const Point3& p = after.vertices[static_cast<std::size_t>(end)].at;
    const Point3& was = before.vertices[static_cast<std::size_t>(end)].at;
    // End 0 uses groups 10/20/30 and end 1 uses 11/21/31. For end 1, x is 11, y is 21 placed after
    // 11, and z is 31 placed after 21.
    const int x = 10 + end;
    if (p.x != was.x) {
      if (end == 0)
        putNumber(main, x, p.x, {39});  // after the thickness, if any
      else
        putNumber(main, x, p.x, {30, 20});
    }
    if (p.y != was.y) putNumber(main, x + 10, p.y, {x});
    if (p.z != was.z) putNumber(main, x + 20, p.z, {x + 10});
  }
}

}  // namespace

void writeChange(dxf::Document& document, dxf::Entity& target, const Entity& before,
                 const Entity& after) {
  writeLayerAndColour(document, target, before, after);
  const std::string_view type = target.type();
  if (type == "LINE") {
    writeLineChange(target.main, before, after);
  } else if (type == "POLYLINE" && after.kind != EntityKind::Other) {
    writePolylineChange(document, target, before, after);
  } else if (type == "LWPOLYLINE") {
    writeLightweightPolylineChange(target.main, before, after);
  } else if (type == "TEXT" && after.kind == EntityKind::Text) {
    writeTextChange(document, target.main, before, after);
  } else if (type == "MTEXT") {
    writeMTextChange(document, target.main, before, after);
  }
}

}  // namespace gw::cad::file
