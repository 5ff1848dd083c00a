/*
 * Builds the automation member tables of line entities and of entities of other kinds, each built
 * once as a function-local static. Both tables add the common entity members. Lines also get
 * StartPoint and EndPoint, which read and write vertices 0 and 1 of the linked entity. Objects are
 * made through sharePooled with the session's hooks borrowed.
 */
#include "standins/cad/line_object.h"

#include "standins/cad/entity_members.h"

namespace gw::cad {

namespace {

// End picks the vertex at compile time; the setter captures name to pass to pointFrom.
template <std::size_t End>
void addEndPoint(MemberTable<LineObject>& t, std::string name) {
  t.prop(
      name,
      [](LineObject& s, const CallArgs&) { return pointValue(s.link().entity().vertices[End].at); },
      [name](LineObject& s, const CallArgs&, const Variant& v) {
        // The point is converted before edit is called, so edit only ever runs with a converted
        // point.
        Point3 p = pointFrom(v, name);
        s.link().edit([&](Entity& e) { e.vertices[End].at = p; });
      });
}

}  // namespace

LineObject::LineObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<LineObject> LineObject::create(EntityLink link) {
  return sharePooled(new LineObject(std::move(link)));
}

const MemberTable<LineObject>& LineObject::members() {
  static const MemberTable<LineObject> table = [] {
    MemberTable<LineObject> t;
    addEntityMembers(t);
    addEndPoint<0>(t, "StartPoint");
    addEndPoint<1>(t, "EndPoint");
    return t;
  }();
  return table;
}

OtherEntityObject::OtherEntityObject(EntityLink link)
    : AutoObject(BorrowedHooks{link.session().hooks}), link_(std::move(link)) {}

std::shared_ptr<OtherEntityObject> OtherEntityObject::create(EntityLink link) {
  return sharePooled(new OtherEntityObject(std::move(link)));
}

const MemberTable<OtherEntityObject>& OtherEntityObject::members() {
  static const MemberTable<OtherEntityObject> table = [] {
    MemberTable<OtherEntityObject> t;
    addEntityMembers(t);
    return t;
  }();
  return table;
}

}  // namespace gw::cad
