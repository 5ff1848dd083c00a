// The last object of one kind that a parent object handed out, kept to be handed out again.
// A reader of a table asks one cell for the same kind of object many times in a row (each
// character of its text, that character's font, each border side) and lets go of each before
// asking for the next. Once nobody but this slot holds the last one, nobody can tell it from a
// new one: it is pointed at what the next call asks for and handed out again, which spares
// making and destroying an object per call.
#pragma once

#include <memory>
#include <utility>

#include "platform/recycling.h"
#include "platform/variant.h"

namespace gw::sheet {

template <class T>
class SpareObject {
 public:
  // The object handed out last, when nobody but this slot holds it any more; else nullptr.
  // Without recycling there is none: every call makes a new object.
  T* idle() const {
    if constexpr (!kRecycling) return nullptr;
    return object_.use_count() == 1 ? object_.get() : nullptr;
  }

  // Hands out `object` and keeps it for later calls.
  Variant handOut(std::shared_ptr<T> object) {
    if constexpr (!kRecycling) return Variant(ObjectRef(std::move(object)));
    object_ = std::move(object);
    return handOutAgain();
  }
  // Hands out the object kept (after idle() gave it and the caller repointed it).
  Variant handOutAgain() const { return Variant(ObjectRef(object_)); }

 private:
  std::shared_ptr<T> object_;
};

}  // namespace gw::sheet
