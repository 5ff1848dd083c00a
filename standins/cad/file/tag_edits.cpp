/*
 * Edits a record's own tags in place, as dxf::OwnTags classifies them. scanOwn is the single walk,
 * stopping at the first End, so positions, the own end and copies agree on what counts as own. The
 * put functions leave a tag holding the same value untouched. They insert a missing tag after the
 * first listed predecessor found, else at the own end.
 */
#include "standins/cad/file/tag_edits.h"

namespace gw::cad::file {

namespace {

// Calls fn(position) for each own tag until it returns true; the position it stopped at, or
// the end of the own tags.
template <typename Fn>
std::size_t scanOwn(const dxf::Record& record, Fn fn) {
  // OwnTags keeps state across calls, so every tag from the first is passed to next in order. Only
  // own ones reach fn.
  dxf::OwnTags own;
  for (std::size_t i = 0; i < record.tags.size(); ++i) {
    const dxf::OwnTags::Kind kind = own.next(record.tags[i]);
    if (kind == dxf::OwnTags::Kind::End) return i;
    if (kind == dxf::OwnTags::Kind::Own && fn(i)) return i;
  }
  return record.tags.size();
}

// ownEnd's position when no own tag has the code.
std::size_t firstOwn(const dxf::Record& record, int code) {
  return scanOwn(record, [&](std::size_t i) { return record.tags[i].code() == code; });
}

// Predecessors are tried in list order, not file order: with {30, 20}, a present 30 wins even when
// 20 comes later. An empty list means the own end.
std::size_t insertionPoint(const dxf::Record& record, std::initializer_list<int> after) {
  const std::size_t end = ownEnd(record);
  for (int code : after) {
    std::size_t at = firstOwn(record, code);
    if (at < end && record.tags[at].code() == code) return at + 1;
  }
  return end;
}

void insertOwn(dxf::Record& record, dxf::Tag tag, std::initializer_list<int> after) {
  std::size_t at = insertionPoint(record, after);
  record.tags.insert(record.tags.begin() + static_cast<std::ptrdiff_t>(at), std::move(tag));
}

}  // namespace

// Ascending, since the scan walks forward and fn never stops it.
std::vector<std::size_t> ownPositions(const dxf::Record& record, std::initializer_list<int> codes) {
  std::vector<std::size_t> found;
  scanOwn(record, [&](std::size_t i) {
    for (int code : codes) {
      if (record.tags[i].code() == code) found.push_back(i);
    }
    return false;
  });
  return found;
}

std::size_t ownEnd(const dxf::Record& record) {
  return scanOwn(record, [](std::size_t) { return false; });
}

// Only 360 is filtered here; the rest the header names as left out never reaches the lambda,
// because scanOwn passes own tags only.
dxf::Record ownCopy(const dxf::Record& record) {
  constexpr int kExtensionDictionary = 360;
  dxf::Record copy;
  scanOwn(record, [&](std::size_t i) {
    if (record.tags[i].code() != kExtensionDictionary) copy.tags.push_back(record.tags[i]);
    return false;
  });
  return copy;
}

void putNumber(dxf::Record& record, int code, double value, std::initializer_list<int> after) {
  if (dxf::Tag* t = record.find(code)) {
    // Compares parsed values, so a tag spelled "1.0" is kept when the value is 1. A tag that does
    // not parse is always rewritten.
    if (t->toDouble() != value) t->setDouble(value);
    return;
  }
  insertOwn(record, dxf::Tag::number(code, value), after);
}

void putInteger(dxf::Record& record, int code, std::int64_t value,
                std::initializer_list<int> after) {
  if (dxf::Tag* t = record.find(code)) {
    if (t->toInteger() != value) t->setInteger(value);
    return;
  }
  insertOwn(record, dxf::Tag::integer(code, value), after);
}

void putBytes(dxf::Record& record, int code, std::string_view bytes,
              std::initializer_list<int> after) {
  if (dxf::Tag* t = record.find(code)) {
    // Bytes are compared exactly.
    if (t->value() != bytes) t->setValue(bytes);
    return;
  }
  insertOwn(record, dxf::Tag(code, bytes), after);
}

}  // namespace gw::cad::file
