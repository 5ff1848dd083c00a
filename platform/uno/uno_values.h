// Automation values to the office's values and back. Integers that fit are passed as 16-bit
// integers: the office's object model ignores some 32-bit arguments (Characters(Start, Length)
// returns the whole cell for them) and widens 16-bit ones wherever it takes a wider type.
#pragma once

#include <com/sun/star/uno/Any.hxx>
#include <functional>

#include "platform/variant.h"

namespace gw::uno {

// An office object seen as an automation object (and back: nullptr when it is none of ours).
using WrapObject = std::function<ObjectRef(const com::sun::star::uno::Any& object)>;
using UnwrapObject = std::function<com::sun::star::uno::Any(const ObjectRef& object)>;

com::sun::star::uno::Any toAny(const Variant& value, const UnwrapObject& unwrap);
Variant toVariant(const com::sun::star::uno::Any& value, const WrapObject& wrap);

}  // namespace gw::uno
