// Selection filters: lists of group codes and values that an entity must satisfy.
//   0   entity type name, a wild-card pattern ("Text" matches TEXT, not MTEXT)
//   8   layer name, a wild-card pattern
//   62  colour number
//   -4  "<AND" ... "AND>", "<OR" ... "OR>", "<XOR" a b "XOR>", "<NOT" a "NOT>"
// Items at the top level must all hold. Operators are case-insensitive and must be balanced;
// a filter that breaks these rules raises AutomationError when it is built.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/variant.h"
#include "standins/cad/entity.h"

namespace gw::cad {

struct FilterItem {
  std::int16_t code = 0;
  Variant value;
};

class SelectionFilter {
 public:
  // A filter that every entity passes.
  SelectionFilter();
  explicit SelectionFilter(const std::vector<FilterItem>& items);
  // From the FilterType (16-bit integers) and FilterData (variants) arrays of a Select call.
  static SelectionFilter fromArrays(const SafeArray& types, const SafeArray& data);

  ~SelectionFilter();
  SelectionFilter(SelectionFilter&&) noexcept;
  SelectionFilter& operator=(SelectionFilter&&) noexcept;

  bool accepts(const Entity& e) const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;  // none for the filter that every entity passes
};

}  // namespace gw::cad
