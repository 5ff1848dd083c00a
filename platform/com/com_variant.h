// Automation values between our Variant and COM's VARIANT, both ways: the scalar kinds, BSTR
// text, objects (IDispatch), and one-dimensional SAFEARRAYs with their lower bound. An omitted
// argument is VT_ERROR with DISP_E_PARAMNOTFOUND, as late binding passes it.
#pragma once

#include <windows.h>
// after windows.h, which it needs
#include <oleauto.h>

#include "platform/variant.h"

namespace gw::com {

// The Variant of a VARIANT (by-reference VARIANTs are followed). Numeric kinds we do not hold
// (VT_R4, VT_CY, VT_DATE, VT_DECIMAL, VT_I8 and the unsigned ones) become a Long when they are a
// whole number in its range, else a Double; VT_NULL becomes Empty; a cell error value
// (VT_ERROR other than "omitted") becomes its text ("#N/A"). Raises AutomationError for what
// has no counterpart (a SAFEARRAY of more than one dimension, VT_RECORD).
Variant fromComVariant(const VARIANT& value);

// Writes `value` into `out`, which must hold nothing that needs freeing (VariantInit'ed or
// cleared); `out` then owns what it holds. An object of ours is served through IDispatch.
void toComVariant(const Variant& value, VARIANT& out);

// A VARIANT that clears itself.
class ComVariant {
 public:
  ComVariant() { VariantInit(&value_); }
  explicit ComVariant(const Variant& value) : ComVariant() { toComVariant(value, value_); }
  ~ComVariant() { VariantClear(&value_); }
  ComVariant(const ComVariant&) = delete;
  ComVariant& operator=(const ComVariant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace gw::com
