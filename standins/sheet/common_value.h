// The value a property has over several cells or characters: the shared value, or Null (an
// Empty variant) when they differ, as the spreadsheet program reports a mixed range.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace gw::sheet {

class CommonValue {
 public:
  void add(const Variant& value) {
    if (!first_)
      first_ = value;
    else if (!(*first_ == value))
      mixed_ = true;
  }
  Variant result() const { return first_ && !mixed_ ? *first_ : Variant(); }

 private:
  std::optional<Variant> first_;
  bool mixed_ = false;
};

}  // namespace gw::sheet
