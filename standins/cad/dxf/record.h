// A record: the tags from one group code 0 (its type, e.g. LINE, LAYER, DICTIONARY) up to
// the next; and an entity as the ENTITIES and BLOCKS sections hold it, a POLYLINE with its
// VERTEX records and SEQEND, an INSERT with its ATTRIB records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/dxf/packed_bytes.h"
#include "standins/cad/dxf/tag.h"

namespace gw::cad::dxf {

// Sorts the tags of a record, read in order, into its own tags and the others: the tags of an
// application group ("102 {APP" ... "102 }") and the group's brackets are not its own, and its
// own tags end where an embedded object (101) or extended data (1000 and up) begins.
class OwnTags {
 public:
  enum class Kind { Own, NotOwn, End };
  Kind next(const Tag& tag) { return next(tag.code(), tag.value()); }
  Kind next(int code, std::string_view value);

 private:
  bool inGroup_ = false;
};

struct Record {
  std::vector<Tag> tags;

  // The value of the leading code 0 tag; empty when the record has none.
  std::string_view type() const;

  // The record's own first tag with `code`: outside application groups ("102 {APP" ... "102
  // }"), before extended data (1001) and before an embedded object (101), so that a reactor's
  // 330 is not taken for the owner and MTEXT's embedded 10/20 not for its insertion point.
  // Group codes 102, 101 and 1000 up are looked up as they come.
  const Tag* find(int code) const;
  Tag* find(int code);
  // Every own tag with `code`, in order (e.g. the 3 chunks of an MTEXT).
  std::vector<const Tag*> findAll(int code) const;

  // The handle: code 5, or 105 for DIMSTYLE records; empty when there is none.
  std::string_view handle() const;
  // Code 2 (table record names, block names), trimmed; empty when there is none.
  std::string_view name() const;

  // Set an own tag's value (it becomes dirty); false when the record has no such tag.
  bool setValue(int code, std::string_view bytes);
  bool setDouble(int code, double value);
  bool setInteger(int code, std::int64_t value);

  bool operator==(const Record&) const = default;
};

struct Entity {
  Record main;
  std::vector<Record> children;  // VERTEX of a POLYLINE, ATTRIB of an INSERT
  std::optional<Record> seqend;
  // The entity kept as the bytes of its tags (see packed_entity.h); main, children and seqend
  // are then empty.
  PackedBytes packed{};

  std::string_view type() const { return main.type(); }
  std::string_view handle() const { return main.handle(); }

  bool operator==(const Entity&) const = default;
};

// Moves vertex `index` of a POLYLINE: rewrites that VERTEX's 10 and 20 and nothing else.
// Throws std::out_of_range when there is no such vertex or it has no 10/20.
void setVertexPoint(Entity& polyline, std::size_t index, double x, double y);

}  // namespace gw::cad::dxf
