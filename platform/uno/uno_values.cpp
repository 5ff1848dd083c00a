/*
 * Converts values between automation Variants and the office's Any, in both directions. toAny
 * walks a Variant by its type, narrowing integers that fit to 16 bits and turning arrays into
 * Sequence<Any> element by element; objects go through the caller's unwrap. toVariant walks an Any
 * by its type class, mapping each to one of the few Variant types. It turns sequences into
 * SafeArrays and objects into wrapped ones through the caller's wrap. Type classes without a case
 * throw an AutomationError naming the type.
 */
#include "platform/uno/uno_values.h"

#include <com/sun/star/bridge/oleautomation/Currency.hpp>
#include <com/sun/star/bridge/oleautomation/Date.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <limits>

#include "platform/automation_error.h"
#include "platform/uno/office_session.h"

namespace gw::uno {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::TypeClass;

namespace {

// sal_Unicode and char16_t are both 16-bit code units, so the buffer is reused as it stands; the
// explicit length keeps embedded nulls.
rtl::OUString ouStringOf16(const std::u16string& text) {
  return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.data()),
                       static_cast<sal_Int32>(text.size()));
}

std::u16string u16Of(const rtl::OUString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.getStr()),
                        static_cast<std::size_t>(text.getLength()));
}

}  // namespace

Any toAny(const Variant& value, const UnwrapObject& unwrap) {
  switch (value.type()) {
    case VarType::Empty:
    // Omitted goes as void, which the office takes as a parameter left out.
    case VarType::Omitted:
      return Any();
    case VarType::Bool:
      return Any(value.toBool());
    case VarType::Int16:
      return Any(static_cast<sal_Int16>(value.toInt16()));
    case VarType::Int32: {
      const std::int32_t i = value.toInt32();
      // 1000 goes as sal_Int16 and 40000 as sal_Int32; a Variant that is already Int16 goes as
      // sal_Int16 too.
      if (i >= std::numeric_limits<sal_Int16>::min() && i <= std::numeric_limits<sal_Int16>::max())
        return Any(static_cast<sal_Int16>(i));
      return Any(static_cast<sal_Int32>(i));
    }
    case VarType::Double:
      return Any(value.toDouble());
    case VarType::String:
      return Any(ouStringOf16(value.toString()));
    case VarType::Object:
      // A Nothing object goes as a null interface reference, not as void.
      if (!value.isObject()) return Any(css::uno::Reference<css::uno::XInterface>());
      return unwrap(value.toObject());
    case VarType::Array: {
      const SafeArray& array = value.array();
      Sequence<Any> elements(static_cast<sal_Int32>(array.size()));
      Any* out = elements.getArray();
      // The lower bound is dropped: elements lowerBound..upperBound become indexes 0 onward, so an
      // array 1..3 becomes a three-element sequence from 0. Nested arrays become nested sequences.
      for (std::int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
        *out++ = toAny(array.at(i), unwrap);
      return Any(elements);
    }
  }
  // Reached only for a VarType value outside the cases above.
  return Any();
}

Variant toVariant(const Any& value, const WrapObject& wrap) {
  switch (value.getValueTypeClass()) {
    case TypeClass::TypeClass_VOID:
      return Variant();
    case TypeClass::TypeClass_BOOLEAN:
      // Any nonzero byte counts as true.
      return Variant(*static_cast<const sal_Bool*>(value.getValue()) != 0);
    case TypeClass::TypeClass_BYTE:
      return Variant(static_cast<std::int16_t>(*static_cast<const sal_Int8*>(value.getValue())));
    case TypeClass::TypeClass_SHORT:
    case TypeClass::TypeClass_UNSIGNED_SHORT:
      return Variant(static_cast<std::int16_t>(*static_cast<const sal_Int16*>(value.getValue())));
    case TypeClass::TypeClass_LONG:
    case TypeClass::TypeClass_UNSIGNED_LONG:
    case TypeClass::TypeClass_ENUM:
      // Enums come over as their 32-bit numeric value.
      return Variant(static_cast<std::int32_t>(*static_cast<const sal_Int32*>(value.getValue())));
    case TypeClass::TypeClass_HYPER:
    case TypeClass::TypeClass_UNSIGNED_HYPER:
      // 64-bit integers become doubles, exact in magnitude up to 2^53.
      return Variant(static_cast<double>(*static_cast<const sal_Int64*>(value.getValue())));
    case TypeClass::TypeClass_FLOAT:
      return Variant(static_cast<double>(*static_cast<const float*>(value.getValue())));
    case TypeClass::TypeClass_DOUBLE:
      return Variant(*static_cast<const double*>(value.getValue()));
    case TypeClass::TypeClass_CHAR:
      // A single character becomes a one-character string.
      return Variant(std::u16string(1, *static_cast<const char16_t*>(value.getValue())));
    case TypeClass::TypeClass_STRING:
      return Variant(u16Of(*static_cast<const rtl::OUString*>(value.getValue())));
    case TypeClass::TypeClass_INTERFACE: {
      css::uno::Reference<css::uno::XInterface> object;
      value >>= object;
      // A null interface becomes Nothing rather than Empty.
      if (!object.is()) return Variant(ObjectRef());
      return Variant(wrap(value));
    }
    case TypeClass::TypeClass_SEQUENCE: {
      Sequence<Any> elements;
      // Numeric sequences are tried first and kept as a Double array without a Variant per
      // element. Any other sequence must extract as Sequence<Any>, or it throws.
      if (Sequence<double> numbers; value >>= numbers) {
        std::vector<double> out(numbers.begin(), numbers.end());
        return Variant(SafeArray::ofDoubles(std::move(out)));
      }
      if (!(value >>= elements))
        throw AutomationError("LibreOffice answered a list of " + utf8Of(value.getValueTypeName()) +
                              ", which is not supported");
      std::vector<Variant> out;
      out.reserve(static_cast<std::size_t>(elements.getLength()));
      // Each element is converted recursively, so nested sequences become arrays of arrays.
      for (const Any& e : elements) out.push_back(toVariant(e, wrap));
      return Variant(SafeArray::ofVariants(std::move(out)));
    }
    case TypeClass::TypeClass_STRUCT: {
      // Dates and currency as the spreadsheet's automation hands them out: a serial number of
      // days, an amount with four decimals. Automation callers read both as numbers.
      css::bridge::oleautomation::Date date;
      if (value >>= date) return Variant(date.Value);
      css::bridge::oleautomation::Currency currency;
      // Currency holds the amount times 10000: a Value of 12345 reads as 1.2345.
      if (value >>= currency) return Variant(static_cast<double>(currency.Value) / 10000.0);
      // A struct that is neither date nor currency falls through to the unsupported-type error.
      [[fallthrough]];
    }
    default:
      throw AutomationError("LibreOffice answered a value of type " +
                            utf8Of(value.getValueTypeName()) + ", which is not supported");
  }
}

}  // namespace gw::uno
