/*
 * Builds the automation objects of the two polyline kinds and the check behind their ConstantWidth
 * member. Both share the entity members and the polyline members and differ only in how many
 * coordinates each vertex answers, 3 or 2.
 */
#include "standins/cad/polyline_objects.h"

#include "standins/cad/entity_members.h"
#include "standins/cad/polyline_members.h"

namespace gw::cad {

// Compares each segment's start and end width with the first vertex's start width; widths
// (1,1),(1,2) raise at the second segment. Expects at least one vertex.
double constantWidthOf(const Entity& polyline) {
  const Vertex& first = polyline.vertices.front();
  for (std::size_t i = 0; i < polyline.segmentCount(); ++i) {
    const Vertex& v = polyline.vertices[i];
    if (v.startWidth != first.startWidth || v.endWidth != first.startWidth)
      throw AutomationError("The polyline has no constant width: its segments differ");
  }
  return first.startWidth;
}

// The base is built first and reads the link's session hooks before `link` is moved into link_.
PolylineObject::PolylineObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<PolylineObject> PolylineObject::create(EntityLink link) {
  return sharePooled(new PolylineObject(std::move(link)));
}

MemberTable<PolylineObject> PolylineObject::makeMembers() {
  MemberTable<PolylineObject> t;
  addEntityMembers(t);
  // Three coordinates per vertex.
  addPolylineMembers<PolylineObject, 3>(t);
  return t;
}

LightweightPolylineObject::LightweightPolylineObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<LightweightPolylineObject> LightweightPolylineObject::create(EntityLink link) {
  return sharePooled(new LightweightPolylineObject(std::move(link)));
}

MemberTable<LightweightPolylineObject> LightweightPolylineObject::makeMembers() {
  MemberTable<LightweightPolylineObject> t;
  addEntityMembers(t);
  // Two coordinates per vertex.
  addPolylineMembers<LightweightPolylineObject, 2>(t);
  return t;
}

}  // namespace gw::cad
