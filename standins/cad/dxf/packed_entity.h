// An entity read from a file kept as the bytes of its tags: a fraction of the memory its tags
// take, for the many entities of a large drawing that nobody changes. The writer writes the
// bytes as they are; whoever looks into the entity's records unpacks it first.
#pragma once

#include <string_view>

#include "standins/cad/dxf/record.h"

namespace gw::cad::dxf {

// Packs an entity whose tags are all as the file held them; false (and the entity left as it
// is) when one was made or changed since, or ends the file without a line break.
bool packEntity(Entity& entity);
// Reads the records back from the bytes (nothing happens to an entity that is not packed).
void unpackEntity(Entity& entity);

// The tags of a packed entity one after another, as group code and value (without line
// end), for looking through many entities without making their records.
class PackedTags {
 public:
  explicit PackedTags(const PackedBytes& bytes) : rest_(bytes.view()) {}
  bool next(int& code, std::string_view& value);

 private:
  std::string_view takeLine();
  std::string_view rest_;
};

}  // namespace gw::cad::dxf
