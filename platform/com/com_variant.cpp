/*
 * Converts values both ways between our Variant and COM's VARIANT. fromComVariant branches on the
 * VARIANT's kind: by-reference values are followed or copied out, arrays go through fromSafeArray
 * (which calls back into fromComVariant for each VARIANT element), and numeric kinds we do not
 * hold go through fromOtherNumber. toComVariant starts by initialising its target and builds
 * SAFEARRAYs through toSafeArray, which calls toComVariant again for VARIANT elements. Objects
 * cross through objectFromDispatch and dispatchOf. Failures raise AutomationError, and whatever
 * COM memory was made along the way is released before the error leaves.
 */
#include "platform/com/com_variant.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/automation_error.h"
#include "platform/com/com_object.h"
#include "platform/com/com_server_object.h"

namespace gw::com {

namespace {

// A null BSTR reads as empty text; the length comes from SysStringLen, so embedded null characters
// are kept.
std::u16string bstrText(BSTR text) {
  if (!text) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
}

BSTR newBstr(const std::u16string& text) {
  BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
  // A null result counts as a failure only for non-empty text; for empty text the null BSTR is
  // returned, and bstrText reads it back as empty.
  if (!b && !text.empty()) throw AutomationError("Out of memory for a text of the call");
  return b;
}

// A number of a kind we do not hold: a Long when it is whole and fits, else a Double.
Variant fromOtherNumber(const VARIANT& value) {
  VARIANT asDouble;
  VariantInit(&asDouble);
  // The conversion writes into a separate destination, so `value` is left as it is; the const_cast
  // is there only because the API takes a non-const pointer.
  const HRESULT hr = VariantChangeType(&asDouble, const_cast<VARIANT*>(&value), 0, VT_R8);
  if (FAILED(hr))
    throw AutomationError("A value of kind " + std::to_string(value.vt) + " is no number");
  const double d = asDouble.dblVal;
  // Whole numbers within the Int32 range become a Long, except for kinds that hold fractions by
  // nature. For example, VT_UI1 200 becomes Long 200 and VT_R4 3.0 stays Double 3.0, while VT_UI4
  // 4000000000 is above the Int32 maximum and becomes a Double. asDouble holds a plain VT_R8, so
  // it needs no clearing.
  if (std::trunc(d) == d && d >= std::numeric_limits<std::int32_t>::min() &&
      d <= std::numeric_limits<std::int32_t>::max() && value.vt != VT_R4 && value.vt != VT_DATE &&
      value.vt != VT_CY && value.vt != VT_DECIMAL)
    return Variant(static_cast<std::int32_t>(d));
  return Variant(d);
}

// The text a spreadsheet shows for its error values (VT_ERROR 0x800A07D0 + number).
Variant fromErrorValue(SCODE code) {
  // "Omitted" is tested before the switch because it is not one of the spreadsheet codes.
  if (code == DISP_E_PARAMNOTFOUND) return Variant(Omitted);
  switch (static_cast<unsigned long>(code)) {
    case 0x800A07D0:
      return Variant("#NULL!");
    case 0x800A07D7:
      return Variant("#DIV/0!");
    case 0x800A07DF:
      return Variant("#VALUE!");
    case 0x800A07E7:
      return Variant("#REF!");
    case 0x800A07ED:
      return Variant("#NAME?");
    case 0x800A07F4:
      return Variant("#NUM!");
    case 0x800A07FA:
      return Variant("#N/A");
    default:
      return Variant("#ERROR");
  }
}

Variant fromSafeArray(SAFEARRAY* array, VARTYPE elementType) {
  // A null array becomes an empty array of variants.
  if (!array) return Variant(SafeArray::ofVariants({}));
  if (SafeArrayGetDim(array) != 1)
    throw AutomationError("An array of " + std::to_string(SafeArrayGetDim(array)) +
                          " dimensions cannot be taken (only one dimension is)");
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  // The bounds are inclusive: lower 1 and upper 3 give 3 elements. If upper is below lower, or the
  // bound calls fail and leave 0 and -1, the count is 0.
  const std::size_t count = upper >= lower ? static_cast<std::size_t>(upper - lower) + 1 : 0;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data)))
    throw AutomationError("The array of the call cannot be read");
  // Releases the data lock on every return and on every throw, including throws from the recursive
  // fromComVariant calls.
  struct Unaccess {
    SAFEARRAY* a;
    ~Unaccess() { SafeArrayUnaccessData(a); }
  } unaccess{array};
  const auto lowerBound = static_cast<std::int32_t>(lower);
  switch (elementType) {
    case VT_R8: {
      const auto* d = static_cast<const double*>(data);
      return Variant(SafeArray::ofDoubles(std::vector<double>(d, d + count), lowerBound));
    }
    case VT_I2: {
      const auto* s = static_cast<const SHORT*>(data);
      return Variant(SafeArray::ofInt16(std::vector<std::int16_t>(s, s + count), lowerBound));
    }
    case VT_VARIANT: {
      const auto* v = static_cast<const VARIANT*>(data);
      std::vector<Variant> values;
      values.reserve(count);
      for (std::size_t i = 0; i < count; ++i) values.push_back(fromComVariant(v[i]));
      return Variant(SafeArray::ofVariants(std::move(values), lowerBound));
    }
    default: {
      // Any other element kind: each element through a VARIANT of that kind.
      const ULONG size = SafeArrayGetElemsize(array);
      const auto* bytes = static_cast<const unsigned char*>(data);
      std::vector<Variant> values;
      values.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        VARIANT element;
        VariantInit(&element);
        if (elementType == VT_DECIMAL && size == sizeof(DECIMAL)) {
          // A DECIMAL fills the whole VARIANT, its first field where the kind is.
          std::memcpy(&element.decVal, bytes + i * size, size);
        } else if (elementType != VT_RECORD && size <= sizeof(VARIANT) - offsetof(VARIANT, lVal)) {
          std::memcpy(&element.lVal, bytes + i * size, size);
        } else {
          throw AutomationError("An array of kind " + std::to_string(elementType) +
                                " cannot be taken");
        }
        // The kind is set after the copy because a DECIMAL copy overwrites the place where the
        // kind is held.
        element.vt = elementType;
        // Borrowed, not owned: converted without clearing.
        values.push_back(fromComVariant(element));
      }
      return Variant(SafeArray::ofVariants(std::move(values), lowerBound));
    }
  }
}

SAFEARRAY* toSafeArray(const SafeArray& array) {
  // The element kind chosen here must match the one toComVariant puts into the VARIANT's kind for
  // the same array.
  const VARTYPE elementType = array.type() == ArrayType::Double  ? VT_R8
                              : array.type() == ArrayType::Int16 ? VT_I2
                                                                 : VT_VARIANT;
  SAFEARRAY* out =
      SafeArrayCreateVector(elementType, array.lowerBound(), static_cast<ULONG>(array.size()));
  if (!out) throw AutomationError("Out of memory for an array of the call");
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(out, &data))) {
    SafeArrayDestroy(out);
    throw AutomationError("The array of the call cannot be written");
  }
  try {
    for (std::size_t i = 0; i < array.size(); ++i) {
      // at() takes indices from the lower bound, so the loop position is offset by it.
      const Variant element = array.at(array.lowerBound() + static_cast<std::int32_t>(i));
      switch (elementType) {
        case VT_R8:
          static_cast<double*>(data)[i] = element.toDouble();
          break;
        case VT_I2:
          static_cast<SHORT*>(data)[i] = element.toInt16();
          break;
        default:
          toComVariant(element, static_cast<VARIANT*>(data)[i]);
          break;
      }
    }
  } catch (...) {
    SafeArrayUnaccessData(out);
    SafeArrayDestroy(out);
    throw;
  }
  SafeArrayUnaccessData(out);
  return out;
}

}  // namespace

Variant fromComVariant(const VARIANT& value) {
  // A VARIANT-by-reference is followed directly, and a null pointer reads as Empty. Any other
  // by-reference kind is copied out into a VARIANT owned here and cleared on both the success path
  // and the throw path.
  if (value.vt & VT_BYREF) {
    if (value.vt == (VT_BYREF | VT_VARIANT))
      return value.pvarVal ? fromComVariant(*value.pvarVal) : Variant();
    VARIANT copy;
    VariantInit(&copy);
    if (FAILED(VariantCopyInd(&copy, const_cast<VARIANT*>(&value))))
      throw AutomationError("A by-reference value of the call cannot be read");
    try {
      Variant result = fromComVariant(copy);
      VariantClear(&copy);
      return result;
    } catch (...) {
      VariantClear(&copy);
      throw;
    }
  }
  // Arrays are handled before the switch because their kind carries the VT_ARRAY flag together
  // with the element kind, so no case would match them.
  if (value.vt & VT_ARRAY) return fromSafeArray(value.parray, value.vt & VT_TYPEMASK);
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return Variant();
    case VT_ERROR:
      return fromErrorValue(value.scode);
    case VT_BOOL:
      return Variant(value.boolVal != VARIANT_FALSE);
    case VT_I2:
      return Variant(static_cast<std::int16_t>(value.iVal));
    case VT_I4:
      return Variant(static_cast<std::int32_t>(value.lVal));
    case VT_R8:
      return Variant(value.dblVal);
    case VT_BSTR:
      return Variant(bstrText(value.bstrVal));
    case VT_DISPATCH:
      return Variant(objectFromDispatch(value.pdispVal));
    // A null IUnknown becomes Nothing. Otherwise the reference from QueryInterface is released
    // once objectFromDispatch has built its object, which holds a reference of its own when it is
    // a ComObject.
    case VT_UNKNOWN: {
      if (!value.punkVal) return Variant(ObjectRef());
      IDispatch* dispatch = nullptr;
      if (FAILED(value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        throw AutomationError("An object of the call has no automation interface");
      Variant result(objectFromDispatch(dispatch));
      dispatch->Release();
      return result;
    }
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
      return fromOtherNumber(value);
    default:
      throw AutomationError("A value of kind " + std::to_string(value.vt) + " cannot be taken");
  }
}

void toComVariant(const Variant& value, VARIANT& out) {
  // Initialising first makes the Empty case a VT_EMPTY VARIANT.
  VariantInit(&out);
  switch (value.type()) {
    case VarType::Empty:
      return;
    case VarType::Omitted:
      out.vt = VT_ERROR;
      out.scode = DISP_E_PARAMNOTFOUND;
      return;
    case VarType::Bool:
      out.vt = VT_BOOL;
      out.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VarType::Int16:
      out.vt = VT_I2;
      out.iVal = value.toInt16();
      return;
    case VarType::Int32:
      out.vt = VT_I4;
      out.lVal = value.toInt32();
      return;
    case VarType::Double:
      out.vt = VT_R8;
      out.dblVal = value.toDouble();
      return;
    case VarType::String:
      // The kind is set only after the payload exists, so a throw from newBstr or toSafeArray
      // leaves `out` as VT_EMPTY with nothing to free.
      out.bstrVal = newBstr(value.toString());
      out.vt = VT_BSTR;
      return;
    case VarType::Object:
      // An Object-kind value that is not an object goes to dispatchOf as Nothing, which gives a
      // null VT_DISPATCH.
      out.pdispVal = dispatchOf(value.isObject() ? value.toObject() : ObjectRef());
      out.vt = VT_DISPATCH;
      return;
    case VarType::Array:
      out.parray = toSafeArray(value.array());
      // The array flag is joined with the same element kind that toSafeArray chose for this array.
      out.vt = static_cast<VARTYPE>(VT_ARRAY |
                                    (value.array().type() == ArrayType::Double  ? VT_R8
                                     : value.array().type() == ArrayType::Int16 ? VT_I2
                                                                                : VT_VARIANT));
      return;
  }
}

}  // namespace gw::com
