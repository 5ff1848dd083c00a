// The value a property has over several cells or characters: the shared value, or Null (an
// Empty variant) when they differ or none was given, as the spreadsheet program reports a mixed
// range (the stand-in spreadsheet and LibreOffice's adapter alike). The values are compared as
// the plain values they are (a flag, a number, a name, or automation values) and become an
// automation value once, at the end.
#pragma once

#include <optional>

#include "platform/variant.h"

namespace gw {

template <class T>
class CommonValue {
 public:
  void add(const T& value) {
    if (!first_)
      first_ = value;
    else if (!(*first_ == value))
      mixed_ = true;
  }
  bool mixed() const { return mixed_; }
  // Set once the values differ: a walk that watches it can stop there.
  const bool* mixedFlag() const { return &mixed_; }
  Variant result() const { return first_ && !mixed_ ? Variant(*first_) : Variant(); }

 private:
  std::optional<T> first_;
  bool mixed_ = false;
};

}  // namespace gw
