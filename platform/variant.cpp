/*
 * Implements the Variant value type and SafeArray. Empty reads as zero or empty text, True as -1,
 * and text is parsed as a number with "." as separator. Integers are rounded half to even, with an
 * overflow error when out of range, and mismatches throw AutomationErrors describing the value.
 * SafeArray keeps its elements in one of three vectors, of doubles, 16-bit integers or Variants,
 * with a lower bound. The get, put and call helpers pass members and arguments to the Dispatch
 * object a Variant holds.
 */
#include "platform/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/automation_error.h"
#include "platform/dispatch.h"
#include "platform/text.h"

namespace gw {

namespace {

// Example: String("abc") converted to Double reads "Type mismatch: cannot convert String("abc") to
// Double".
[[noreturn]] void typeMismatch(const Variant& v, std::string_view target) {
  throw AutomationError("Type mismatch: cannot convert " + v.describe() + " to " +
                        std::string(target));
}

// Only space, tab, CR and LF count as blanks; any other space character makes the text no number.
bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A number in a text, as the platform reads it: blanks around it allowed, "." as separator.
bool parseNumber(std::u16string_view text, double& out) {
  // Example: " 1.5e3 " trims to "1.5e3" and gives 1500; "1,5" fails, since from_chars stops at the
  // comma.
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  // Empty or all-blank text is no number.
  if (b == e) return false;
  std::string ascii;
  for (std::size_t i = b; i < e; ++i) {
    // Any non-ASCII code unit rejects the whole text.
    if (text[i] > 0x7F) return false;
    ascii.push_back(static_cast<char>(text[i]));
  }
  const char* first = ascii.data();
  const char* last = ascii.data() + ascii.size();
  bool plus = false;
  if (*first == '+') {  // from_chars takes "-" but not "+"
    ++first;
    plus = true;
  }
  // "+" alone and "+-5" are rejected here; a lone "-" fails in from_chars.
  if (first == last || (plus && *first == '-')) return false;
  auto [ptr, ec] = std::from_chars(first, last, out, std::chars_format::general);
  // The whole trimmed text must be consumed. from_chars also reads "inf" and "nan", which isfinite
  // turns away.
  return ec == std::errc() && ptr == last && std::isfinite(out);
}

template <class Int>
Int toInteger(const Variant& v, std::string_view target) {
  double d;
  switch (v.type()) {
    case VarType::Empty:
      return 0;
    case VarType::Bool:
      return v.toBool() ? Int(-1) : Int(0);
    default:
      d = v.toDouble();
      break;
  }
  // Rounding comes before the range check: 32767.4 gives 32767, while 32767.5 rounds to 32768 and
  // overflows Integer.
  double r = roundHalfEven(d);
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max())) {
    throw AutomationError("Overflow: " + v.describe() + " does not fit " + std::string(target));
  }
  return static_cast<Int>(r);
}

std::string shortestDecimal(double d) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, ptr);
}

}  // namespace

// Ties go to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
double roundHalfEven(double value) {
  double r = std::nearbyint(value);  // the default rounding mode rounds ties to even
  return r;
}

// These names appear in describe and so in every conversion error.
std::string_view varTypeName(VarType type) {
  switch (type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Omitted:
      return "Omitted";
    case VarType::Bool:
      return "Boolean";
    case VarType::Int16:
      return "Integer";
    case VarType::Int32:
      return "Long";
    case VarType::Double:
      return "Double";
    case VarType::String:
      return "String";
    case VarType::Object:
      return "Object";
    case VarType::Array:
      return "Array";
  }
  return "?";
}

// ---- SafeArray ----

SafeArray::SafeArray()
    : elements_(std::in_place_index<static_cast<std::size_t>(ArrayType::Variant)>) {}

SafeArray::SafeArray(ArrayType type, std::int32_t lowerBound, std::size_t count)
    : lowerBound_(lowerBound) {
  switch (type) {
    case ArrayType::Double:
      elements_.emplace<0>(count, 0.0);
      break;
    case ArrayType::Int16:
      elements_.emplace<1>(count, std::int16_t{0});
      break;
    case ArrayType::Variant:
      elements_.emplace<2>(count, Variant());
      break;
  }
}

// The vector is moved in as the elements; its first element sits at lowerBound.
SafeArray SafeArray::ofDoubles(std::vector<double> values, std::int32_t lowerBound) {
  SafeArray a;
  a.lowerBound_ = lowerBound;
  a.elements_.emplace<0>(std::move(values));
  return a;
}

SafeArray SafeArray::ofInt16(std::vector<std::int16_t> values, std::int32_t lowerBound) {
  SafeArray a;
  a.lowerBound_ = lowerBound;
  a.elements_.emplace<1>(std::move(values));
  return a;
}

SafeArray SafeArray::ofVariants(std::vector<Variant> values, std::int32_t lowerBound) {
  SafeArray a;
  a.lowerBound_ = lowerBound;
  a.elements_.emplace<2>(std::move(values));
  return a;
}

// Example: index 5 on an array 0..3 gives "Array index 5 out of bounds 0..3".
void SafeArray::outOfBounds(std::int32_t index) const {
  throw AutomationError("Array index " + std::to_string(index) + " out of bounds " +
                        std::to_string(lowerBound_) + ".." + std::to_string(upperBound()));
}

// The value is converted to the array's element type, so a Double array given "abc" throws a type
// mismatch and an Int16 array given 40000 throws an overflow.
void SafeArray::set(std::int32_t index, const Variant& value) {
  std::size_t i = offset(index);
  switch (type()) {
    case ArrayType::Double:
      std::get<0>(elements_)[i] = value.toDouble();
      break;
    case ArrayType::Int16:
      std::get<1>(elements_)[i] = value.toInt16();
      break;
    case ArrayType::Variant:
      std::get<2>(elements_)[i] = value;
      break;
  }
}

// A Double array's vector is copied as it is; other arrays convert each element in order, so Int16
// {1, 2} gives {1.0, 2.0}.
std::vector<double> SafeArray::toDoubles() const {
  if (const auto* doubles = std::get_if<0>(&elements_)) return *doubles;
  std::vector<double> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i)
    out.push_back(at(lowerBound_ + static_cast<std::int32_t>(i)).toDouble());
  return out;
}

// Equal only with the same lower bound and the same element type: an Int16 array {1} differs from
// a Double array {1.0}.
bool SafeArray::operator==(const SafeArray& other) const {
  return lowerBound_ == other.lowerBound_ && elements_ == other.elements_;
}

// A three-element Double array of x, y and z.
SafeArray makePoint(double x, double y, double z) {
  return SafeArray::ofDoubles({x, y, z});
}

// ---- Variant ----

Variant::Variant(const char* utf8) : value_(utf8ToUtf16(utf8)) {}
// Text is kept as UTF-16, converted once here.
Variant::Variant(const std::string& utf8) : value_(utf8ToUtf16(utf8)) {}

// True counts as numeric, while text that reads as a number does not.
bool Variant::isNumeric() const {
  switch (type()) {
    case VarType::Bool:
    case VarType::Int16:
    case VarType::Int32:
    case VarType::Double:
      return true;
    default:
      return false;
  }
}

bool Variant::toBool() const {
  switch (type()) {
    case VarType::Empty:
      return false;
    case VarType::Bool:
      return std::get<bool>(value_);
    case VarType::Int16:
      return std::get<std::int16_t>(value_) != 0;
    case VarType::Int32:
      return std::get<std::int32_t>(value_) != 0;
    case VarType::Double:
      return std::get<double>(value_) != 0.0;
    // "true" and "false" are matched regardless of ASCII case, then the text is tried as a number:
    // "TRUE" is true, "0" false, "2.5" true, and "yes" a type mismatch.
    case VarType::String: {
      const auto& s = std::get<std::u16string>(value_);
      std::string lower = lowerAscii(utf16ToUtf8(s));
      if (lower == "true") return true;
      if (lower == "false") return false;
      double d;
      if (parseNumber(s, d)) return d != 0.0;
      typeMismatch(*this, "Boolean");
    }
    // Omitted, Object and Array cannot become Boolean.
    default:
      typeMismatch(*this, "Boolean");
  }
}

// An integer that fits needs no rounding: most numbers passed are such integers.
std::int16_t Variant::toInt16() const {
  if (const auto* i = std::get_if<std::int16_t>(&value_)) return *i;
  return toInteger<std::int16_t>(*this, "Integer");
}
// 16-bit values widen directly; others go through toInteger, with its rounding and overflow check.
std::int32_t Variant::convertedToInt32() const {
  if (const auto* i = std::get_if<std::int16_t>(&value_)) return *i;
  return toInteger<std::int32_t>(*this, "Long");
}

double Variant::convertedToDouble() const {
  switch (type()) {
    case VarType::Empty:
      return 0.0;
    case VarType::Bool:
      // True is -1, as in the integer conversions.
      return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Int16:
      return std::get<std::int16_t>(value_);
    case VarType::Int32:
      return std::get<std::int32_t>(value_);
    case VarType::Double:
      return std::get<double>(value_);
    case VarType::String: {
      double d;
      if (parseNumber(std::get<std::u16string>(value_), d)) return d;
      typeMismatch(*this, "Double");
    }
    default:
      typeMismatch(*this, "Double");
  }
}

// Doubles get their shortest round-trip text, so 0.1 gives "0.1"; Omitted, Object and Array throw.
std::u16string Variant::toString() const {
  switch (type()) {
    case VarType::Empty:
      return u"";
    case VarType::Bool:
      return std::get<bool>(value_) ? u"True" : u"False";
    case VarType::Int16:
      return utf8ToUtf16(std::to_string(std::get<std::int16_t>(value_)));
    case VarType::Int32:
      return utf8ToUtf16(std::to_string(std::get<std::int32_t>(value_)));
    case VarType::Double:
      return utf8ToUtf16(shortestDecimal(std::get<double>(value_)));
    case VarType::String:
      return std::get<std::u16string>(value_);
    default:
      typeMismatch(*this, "String");
  }
}

std::string Variant::toUtf8() const {
  // Numbers are written in ASCII: their text needs no trip through UTF-16.
  switch (type()) {
    case VarType::String:
      return utf16ToUtf8(std::get<std::u16string>(value_));
    case VarType::Int16:
      return std::to_string(std::get<std::int16_t>(value_));
    case VarType::Int32:
      return std::to_string(std::get<std::int32_t>(value_));
    case VarType::Double:
      return shortestDecimal(std::get<double>(value_));
    default:
      // Empty gives "" and Bool "True" or "False"; the rest throws, as toString does.
      return utf16ToUtf8(toString());
  }
}

// The message names what was held instead, e.g. "Object required: got Long(5)".
ObjectRef Variant::toObject() const {
  if (!isObject()) {
    throw AutomationError("Object required: got " + describe());
  }
  return std::get<ObjectRef>(value_);
}

// Both overloads throw a type mismatch for a non-array rather than answering an empty one.
const SafeArray& Variant::array() const {
  if (!isArray()) typeMismatch(*this, "Array");
  return std::get<SafeArray>(value_);
}

SafeArray& Variant::array() {
  if (!isArray()) typeMismatch(*this, "Array");
  return std::get<SafeArray>(value_);
}

void Variant::noObject() const {
  throw AutomationError("Object required: got " + describe());
}

Variant Variant::invokeWith(InvokeKind kind, std::string_view member, std::span<Arg> args,
                            const Variant* value) const {
  // A callee that writes an output argument which is this very variant would release the
  // object it is running on: hold a reference for the call then. Otherwise the variant keeps
  // the object alive, as nothing the callee can reach changes it.
  for (const Arg& a : args) {
    // Only pointer identity with this variant counts; by-reference arguments pointing at other
    // variants leave the call on target().
    if (a.ref == this) {
      ObjectRef held = toObject();
      return held->invoke(kind, member, args, value);
    }
  }
  return target().invoke(kind, member, args, value);
}

// The arguments of a braced list are passed where they are. The list's elements are constant:
// a callee reads arguments and writes only the caller's variants that by-reference arguments
// point at, never an Arg itself, so no copy is needed.
Variant Variant::invokeWith(InvokeKind kind, std::string_view member,
                            std::initializer_list<Arg> args, const Variant* value) const {
  return invokeWith(kind, member, std::span<Arg>(const_cast<Arg*>(args.begin()), args.size()),
                    value);
}

// With no arguments, nothing can be written into this variant during the call, so it goes straight
// to target() without the scan.
Variant Variant::get(std::string_view member) const {
  return target().invoke(InvokeKind::Get, member, {}, nullptr);
}

Variant Variant::call(std::string_view member) const {
  return target().invoke(InvokeKind::Call, member, {}, nullptr);
}

// The vector is owned by this call, so the span over it stays valid until the callee returns.
Variant Variant::get(std::string_view member, std::vector<Arg> args) const {
  return invokeWith(InvokeKind::Get, member, std::span<Arg>(args), nullptr);
}

Variant Variant::get(std::string_view member, std::initializer_list<Arg> args) const {
  return invokeWith(InvokeKind::Get, member, args, nullptr);
}

// The value is passed by address and only read by the callee.
void Variant::put(std::string_view member, const Variant& value) const {
  target().invoke(InvokeKind::Put, member, {}, &value);
}

void Variant::put(std::string_view member, std::vector<Arg> args, const Variant& value) const {
  invokeWith(InvokeKind::Put, member, std::span<Arg>(args), &value);
}

void Variant::put(std::string_view member, std::initializer_list<Arg> args,
                  const Variant& value) const {
  invokeWith(InvokeKind::Put, member, args, &value);
}

Variant Variant::call(std::string_view member, std::vector<Arg> args) const {
  return invokeWith(InvokeKind::Call, member, std::span<Arg>(args), nullptr);
}

Variant Variant::call(std::string_view member, std::initializer_list<Arg> args) const {
  return invokeWith(InvokeKind::Call, member, args, nullptr);
}

Variant Variant::callWaitingForPerson(std::string_view member) const {
  return target().invokeWaitingForPerson(member, {});
}

// The object is held for the call (toObject), as the answer may be written into this very variant
// by a by-reference argument.
Variant Variant::callWaitingForPerson(std::string_view member, std::vector<Arg> args) const {
  return toObject()->invokeWaitingForPerson(member, std::span<Arg>(args));
}

Variant Variant::callWaitingForPerson(std::string_view member,
                                      std::initializer_list<Arg> args) const {
  return toObject()->invokeWaitingForPerson(
      member, std::span<Arg>(const_cast<Arg*>(args.begin()), args.size()));
}

// UnoObject lowercases the name before looking it up among the member's parameter names.
Arg named(std::string name, Variant value) {
  Arg a(std::move(value));
  a.name = std::move(name);
  return a;
}

// The Arg's own value stays Empty; callees read and write through ref instead, so `target` must
// outlive the call.
Arg byRef(Variant& target) {
  Arg a(Variant{});
  a.ref = &target;
  return a;
}

// Compares the stored alternative and its value, so Int16 1 and Int32 1 are not equal.
bool Variant::operator==(const Variant& other) const {
  return value_ == other.value_;
}

// Examples: Empty, String("abc"), Integer(5), Boolean(True), Object(Range), Object(Nothing),
// Array[0..2].
std::string Variant::describe() const {
  std::string name(varTypeName(type()));
  switch (type()) {
    case VarType::Empty:
    case VarType::Omitted:
      return name;
    case VarType::String:
      return name + "(\"" + toUtf8() + "\")";
    case VarType::Object: {
      const auto& o = std::get<ObjectRef>(value_);
      return name + "(" + (o ? std::string(o->className()) : std::string("Nothing")) + ")";
    }
    case VarType::Array: {
      const auto& a = std::get<SafeArray>(value_);
      return name + "[" + std::to_string(a.lowerBound()) + ".." + std::to_string(a.upperBound()) +
             "]";
    }
    default:
      return name + "(" + toUtf8() + ")";
  }
}

}  // namespace gw
