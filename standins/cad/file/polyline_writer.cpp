// Changes of 2-D polylines: vertices by their VERTEX records (POLYLINE) or their 10/20 groups
// (LWPOLYLINE), segment widths, the closed flag.
#include <algorithm>

#include "platform/automation_error.h"
#include "standins/cad/file/entity_writer.h"
#include "standins/cad/file/tag_edits.h"

namespace gw::cad::file {

namespace {

// Bit 1 of group 70, the closed flag of both POLYLINE and LWPOLYLINE.
constexpr std::int64_t kClosed = 1;

void writeClosed(dxf::Record& main, bool closed, std::initializer_list<int> after) {
  const dxf::Tag* flags = main.find(70);
  std::int64_t value = flags ? flags->toInteger().value_or(0) : 0;
  // Only the closed bit changes; other bits keep their values. A missing or unreadable 70 counts
  // as 0.
  value = closed ? (value | kClosed) : (value & ~kClosed);
  putInteger(main, 70, value, after);
}

// Vertices beyond the old ones copy the last VERTEX (with a handle of their own); surplus
// VERTEX records go.
void resizeVertices(dxf::Document& document, dxf::Entity& polyline, std::size_t count) {
  // Shrinking drops trailing VERTEX records. Growing copies the last one, so a polyline with no
  // vertices throws instead.
  if (polyline.children.size() > count) polyline.children.resize(count);
  while (polyline.children.size() < count) {
    if (polyline.children.empty())
      throw AutomationError("The polyline has no vertex to make new ones after");
    // ownCopy leaves out the copy's 360, application groups and extended data. A 5 tag, when
    // present, gets a fresh handle so no two records share one. The coordinates and widths are all
    // written afterwards by writePolylineChange, since these vertices have no counterpart in
    // before.
    dxf::Record vertex = ownCopy(polyline.children.back());
    if (dxf::Tag* handle = vertex.find(5)) handle->setValue(document.newHandle());
    polyline.children.push_back(std::move(vertex));
  }
}

// A light-weight polyline's vertex: its 10 and the 20, 40, 41, 42 and 91 after it.
struct VertexGroup {
  // begin is the index of the group's 10 tag; end is one past its last tag.
  std::size_t begin;
  std::size_t end;
};

bool inVertexGroup(int code) {
  return code == 20 || code == 40 || code == 41 || code == 42 || code == 91;
}

// A group is a 10 and the run of 20/40/41/42/91 tags straight after it; any other code ends it.
// Positions come from ownPositions, so 10 tags in application groups or extended data are not
// taken for vertices.
std::vector<VertexGroup> vertexGroups(const dxf::Record& main) {
  std::vector<VertexGroup> groups;
  for (std::size_t at : ownPositions(main, {10})) {
    std::size_t end = at + 1;
    while (end < main.tags.size() && inVertexGroup(main.tags[end].code())) ++end;
    groups.push_back({at, end});
  }
  return groups;
}

std::size_t findInGroup(const dxf::Record& main, const VertexGroup& g, int code) {
  for (std::size_t i = g.begin; i < g.end; ++i) {
    if (main.tags[i].code() == code) return i;
  }
  return g.end;
}

// Replaces the code's value inside the group when present and different. Otherwise it inserts the
// tag after the group's `after` tag, else at the group's end, and widens g.end. Every later tag,
// later groups included, shifts by one.
void setInGroup(dxf::Record& main, VertexGroup& g, int code, double value, int after) {
  std::size_t at = findInGroup(main, g, code);
  if (at < g.end) {
    if (main.tags[at].toDouble() != value) main.tags[at].setDouble(value);
    return;
  }
  std::size_t prev = findInGroup(main, g, after);
  std::size_t insertAt = prev < g.end ? prev + 1 : g.end;
  main.tags.insert(main.tags.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   dxf::Tag::number(code, value));
  ++g.end;
}

void resizeVertexGroups(dxf::Record& main, const std::vector<Vertex>& vertices) {
  std::vector<VertexGroup> groups = vertexGroups(main);
  const std::size_t count = vertices.size();
  // Surplus groups are erased from the last back, so the positions of those still to erase stay
  // valid.
  for (std::size_t i = groups.size(); i > count; --i) {
    const VertexGroup& g = groups[i - 1];
    main.tags.erase(main.tags.begin() + static_cast<std::ptrdiff_t>(g.begin),
                    main.tags.begin() + static_cast<std::ptrdiff_t>(g.end));
  }
  // New vertices go after the last group, or at the end of the own tags when there is none. Widths
  // are written only when one is non-zero, and no bulge is written.
  std::size_t at = groups.empty() ? ownEnd(main) : groups.back().end;
  std::vector<dxf::Tag> added;
  for (std::size_t i = groups.size(); i < count; ++i) {
    const Vertex& v = vertices[i];
    added.push_back(dxf::Tag::number(10, v.at.x));
    added.push_back(dxf::Tag::number(20, v.at.y));
    if (v.startWidth != 0.0 || v.endWidth != 0.0) {
      added.push_back(dxf::Tag::number(40, v.startWidth));
      added.push_back(dxf::Tag::number(41, v.endWidth));
    }
  }
  if (!added.empty())
    main.tags.insert(main.tags.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                     added.end());
  // Group 90 then holds the new vertex count, inserted after the first 100 when missing.
  putInteger(main, 90, static_cast<std::int64_t>(count), {100});
}

}  // namespace

void writePolylineChange(dxf::Document& document, dxf::Entity& target, const Entity& before,
                         const Entity& after) {
  // Vertex i of `after` maps to VERTEX child i, so the children are resized first.
  resizeVertices(document, target, after.vertices.size());
  for (std::size_t i = 0; i < after.vertices.size(); ++i) {
    const Vertex& v = after.vertices[i];
    const Vertex* was = i < before.vertices.size() ? &before.vertices[i] : nullptr;
    dxf::Record& vertex = target.children[i];
    if (!was || v.at.x != was->at.x || v.at.y != was->at.y) {
      // When the VERTEX has both 10 and 20, the change goes through dxf::setVertexPoint by index.
      // Otherwise the tags are put after 100, else 8, and y after x.
      if (vertex.find(10) && vertex.find(20)) {
        dxf::setVertexPoint(target, i, v.at.x, v.at.y);
      } else {
        putNumber(vertex, 10, v.at.x, {100, 8});
        putNumber(vertex, 20, v.at.y, {10});
      }
    }
    if (!was || v.startWidth != was->startWidth) putNumber(vertex, 40, v.startWidth, {30, 20});
    if (!was || v.endWidth != was->endWidth) putNumber(vertex, 41, v.endWidth, {40});
  }
  // The closed bit lives on the POLYLINE's own record, not on a vertex.
  if (after.closed != before.closed) writeClosed(target.main, after.closed, {30, 20, 10, 66});
}

void writeLightweightPolylineChange(dxf::Record& main, const Entity& before, const Entity& after) {
  // A changed count rebuilds the groups first, so vertexGroups below reads the new positions.
  // Vertices added there already carry their values and lie beyond before's count, so the loop
  // below skips them.
  if (after.vertices.size() != before.vertices.size()) resizeVertexGroups(main, after.vertices);
  std::vector<VertexGroup> groups = vertexGroups(main);
  // From the last vertex back, so that a tag put into one group moves none of those before.
  for (std::size_t i = std::min({groups.size(), before.vertices.size(), after.vertices.size()});
       i-- > 0;) {
    const Vertex& v = after.vertices[i];
    const Vertex& was = before.vertices[i];
    VertexGroup& g = groups[i];
    // A group always starts with its 10, so x is set in place; y and the widths may be missing and
    // are inserted.
    if (v.at.x != was.at.x) main.tags[g.begin].setDouble(v.at.x);
    if (v.at.y != was.at.y) setInGroup(main, g, 20, v.at.y, 10);
    // Both widths are written when either changes, so a group does not get a 40 without a 41.
    if (v.startWidth != was.startWidth || v.endWidth != was.endWidth) {
      setInGroup(main, g, 40, v.startWidth, 20);
      setInGroup(main, g, 41, v.endWidth, 40);
    }
  }
  // A missing 70 goes after 90.
  if (after.closed != before.closed) writeClosed(main, after.closed, {90});
}

}  // namespace gw::cad::file
