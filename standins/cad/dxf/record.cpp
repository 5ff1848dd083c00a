/*
 * Looks tags up in a record and sets their values. OwnTags sorts tags in order, tracking whether
 * an application group is open. scanOwn uses it to skip group tags and to stop at the first
 * embedded object or extended data tag. When the code sought is itself 102, 101 or 1000 and up,
 * every tag is searched. find, findAll, handle, name and the setters all go through scanOwn, and
 * setVertexPoint moves a POLYLINE vertex through find.
 */
#include "standins/cad/dxf/record.h"

#include <stdexcept>
#include <string>

namespace gw::cad::dxf {

namespace {

constexpr int kAppGroup = 102;
constexpr int kEmbeddedObject = 101;
constexpr int kFirstXData = 1000;

// Calls `fn(tag)` for each own tag (see Record::find) until it returns true.
template <typename Tags, typename Fn>
auto* scanOwn(Tags& tags, int code, Fn fn) {
  // OwnTags treats these codes as brackets or as the end, so they could never match; they are
  // searched over the whole record instead.
  const bool lookInside = code == kAppGroup || code == kEmbeddedObject || code >= kFirstXData;
  OwnTags own;
  for (auto& t : tags) {
    if (!lookInside) {
      const OwnTags::Kind kind = own.next(t);
      if (kind == OwnTags::Kind::End) break;
      if (kind == OwnTags::Kind::NotOwn) continue;
    }
    if (t.code() == code && fn(t)) return &t;
  }
  // nullptr is cast to the element pointer type so that both returns deduce the same auto*, Tag*
  // for the non-const callers and const Tag* for the const ones.
  return static_cast<decltype(&tags[0])>(nullptr);
}

}  // namespace

OwnTags::Kind OwnTags::next(int code, std::string_view value) {
  // The end check comes first, so an embedded object or extended data ends the own tags even
  // inside an open group.
  if (code == kEmbeddedObject || code >= kFirstXData) return Kind::End;
  if (code == kAppGroup) {
    // For "102 {ACAD_REACTORS", "330 1F", "102 }", the 330 is not own; the bracket tags themselves
    // never are.
    std::string_view v = trimBlanks(value);
    if (!v.empty() && v.front() == '{')
      inGroup_ = true;
    else if (v == "}")
      inGroup_ = false;
    return Kind::NotOwn;
  }
  return inGroup_ ? Kind::NotOwn : Kind::Own;
}

std::string_view Record::type() const {
  if (tags.empty() || tags.front().code() != 0) return {};
  return tags.front().trimmed();
}

const Tag* Record::find(int code) const {
  return scanOwn(tags, code, [](const Tag&) { return true; });
}

Tag* Record::find(int code) {
  return scanOwn(tags, code, [](Tag&) { return true; });
}

std::vector<const Tag*> Record::findAll(int code) const {
  std::vector<const Tag*> found;
  scanOwn(tags, code, [&](const Tag& t) {
    found.push_back(&t);
    // Returning false keeps the scan going, so every match is collected.
    return false;
  });
  return found;
}

std::string_view Record::handle() const {
  // In a DIMSTYLE record code 5 is no handle (up to R12 it names DIMBLK).
  const Tag* t = find(type() == "DIMSTYLE" ? 105 : 5);
  return t ? t->trimmed() : std::string_view();
}

std::string_view Record::name() const {
  const Tag* t = find(2);
  return t ? t->trimmed() : std::string_view();
}

bool Record::setValue(int code, std::string_view bytes) {
  Tag* t = find(code);
  if (t == nullptr) return false;
  t->setValue(bytes);
  return true;
}

bool Record::setDouble(int code, double value) {
  Tag* t = find(code);
  if (t == nullptr) return false;
  t->setDouble(value);
  return true;
}

bool Record::setInteger(int code, std::int64_t value) {
  Tag* t = find(code);
  if (t == nullptr) return false;
  t->setInteger(value);
  return true;
}

void setVertexPoint(Entity& polyline, std::size_t index, double x, double y) {
  // The index is checked before indexing.
  if (index >= polyline.children.size()) {
    throw std::out_of_range("the polyline has no vertex " + std::to_string(index));
  }
  Record& vertex = polyline.children[index];
  // find looks only at the vertex's own tags, so a 10 in an application group or in extended data
  // is never moved.
  Tag* tx = vertex.find(10);
  Tag* ty = vertex.find(20);
  if (tx == nullptr || ty == nullptr) {
    throw std::out_of_range("vertex " + std::to_string(index) + " has no location");
  }
  tx->setDouble(x);
  ty->setDouble(y);
}

}  // namespace gw::cad::dxf
