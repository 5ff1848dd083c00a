// Automation values: the variant that every late-bound call takes and returns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw {

class Dispatch;
class Variant;
struct Arg;  // one argument of a late-bound call, below

// The three ways a late-bound call reaches a member.
enum class InvokeKind { Get, Put, Call };
using ObjectRef = std::shared_ptr<Dispatch>;

// The kinds a variant can hold, named after what the platform calls them.
enum class VarType { Empty, Omitted, Bool, Int16, Int32, Double, String, Object, Array };

// Element kinds of a one-dimensional safe array.
enum class ArrayType { Double, Int16, Variant };

// A one-dimensional safe array with its lower bound. Arrays are values: copying a variant
// that holds one copies the elements, as the platform's variant copy does.
class SafeArray {
 public:
  SafeArray();  // an empty array of variants
  SafeArray(ArrayType type, std::int32_t lowerBound, std::size_t count);

  static SafeArray ofDoubles(std::vector<double> values, std::int32_t lowerBound = 0);
  static SafeArray ofInt16(std::vector<std::int16_t> values, std::int32_t lowerBound = 0);
  static SafeArray ofVariants(std::vector<Variant> values, std::int32_t lowerBound = 0);

  ArrayType type() const { return static_cast<ArrayType>(elements_.index()); }
  std::int32_t lowerBound() const { return lowerBound_; }
  std::int32_t upperBound() const { return lowerBound_ + static_cast<std::int32_t>(size()) - 1; }
  std::size_t size() const;

  // Element access by the array's own index (lowerBound .. upperBound); raises when out of range.
  Variant at(std::int32_t index) const;
  void set(std::int32_t index, const Variant& value);

  // Every element converted to double (points, vertex lists).
  std::vector<double> toDoubles() const;

  bool operator==(const SafeArray& other) const;

 private:
  std::size_t offset(std::int32_t index) const;
  [[noreturn]] void outOfBounds(std::int32_t index) const;

  // One vector, of the array's element kind (in ArrayType's order): a variant that may hold an
  // array stays small for the numbers, texts and objects most calls pass, and the elements
  // take one heap block. (Made in the source file: a vector of variants is complete there.)
  std::variant<std::vector<double>, std::vector<std::int16_t>, std::vector<Variant>> elements_;
  std::int32_t lowerBound_ = 0;
};

// Marker for an optional argument that the caller leaves out.
struct OmittedTag {
  bool operator==(const OmittedTag&) const = default;
};
inline constexpr OmittedTag Omitted{};

class Variant {
 public:
  Variant() = default;
  Variant(OmittedTag) : value_(OmittedTag{}) {}
  Variant(bool b) : value_(b) {}
  Variant(std::int16_t i) : value_(i) {}
  Variant(std::int32_t i) : value_(i) {}
  Variant(double d) : value_(d) {}
  Variant(std::u16string s) : value_(std::move(s)) {}
  Variant(const char16_t* s) : value_(std::u16string(s)) {}
  // A UTF-8 text, stored as UTF-16 like every automation string.
  Variant(const char* utf8);
  Variant(const std::string& utf8);
  Variant(ObjectRef object) : value_(std::move(object)) {}
  Variant(SafeArray array) : value_(std::move(array)) {}

  VarType type() const { return static_cast<VarType>(value_.index()); }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isOmitted() const { return type() == VarType::Omitted; }
  bool isObject() const { return type() == VarType::Object && std::get<ObjectRef>(value_); }
  bool isArray() const { return type() == VarType::Array; }
  bool isNumeric() const;

  // Conversions as the platform makes them. Each raises AutomationError when the value
  // cannot be converted (a text that is no number, an object, an integer overflow).
  bool toBool() const;
  std::int16_t toInt16() const;   // doubles round half to even
  std::int32_t toInt32() const {  // doubles round half to even
    // The value nearly always is of the kind asked for: that needs no conversion.
    if (const auto* i = std::get_if<std::int32_t>(&value_)) return *i;
    return convertedToInt32();
  }
  double toDouble() const {
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    return convertedToDouble();
  }
  std::u16string toString() const;  // numbers in their shortest decimal form
  std::string toUtf8() const;       // toString() as UTF-8
  ObjectRef toObject() const;       // raises unless the variant holds a live object
  const SafeArray& array() const;   // raises unless the variant holds an array
  SafeArray& array();

  // Late-bound calls on the object this variant holds, by member name (Arg below).
  // A braced argument list, get("Cells", {Arg(r), Arg(c)}), is passed where the caller built
  // it; only arguments that own text or arrays take the heap.
  Variant get(std::string_view member) const;
  Variant get(std::string_view member, std::vector<Arg> args) const;
  Variant get(std::string_view member, std::initializer_list<Arg> args) const;
  void put(std::string_view member, const Variant& value) const;
  void put(std::string_view member, std::vector<Arg> args, const Variant& value) const;
  void put(std::string_view member, std::initializer_list<Arg> args, const Variant& value) const;
  Variant call(std::string_view member) const;
  Variant call(std::string_view member, std::vector<Arg> args) const;
  Variant call(std::string_view member, std::initializer_list<Arg> args) const;
  // A call that waits for the person at the application (a pick): no time limit applies to it
  // (Dispatch::invokeWaitingForPerson).
  Variant callWaitingForPerson(std::string_view member) const;
  Variant callWaitingForPerson(std::string_view member, std::vector<Arg> args) const;
  Variant callWaitingForPerson(std::string_view member, std::initializer_list<Arg> args) const;

  bool operator==(const Variant& other) const;

  // A short description for messages and test output, e.g. Double(2.5).
  std::string describe() const;

 private:
  // The object of a late-bound call; raises unless the variant holds a live object.
  Dispatch& target() const {
    const ObjectRef* object = std::get_if<ObjectRef>(&value_);
    if (!object || !*object) noObject();
    return **object;
  }
  [[noreturn]] void noObject() const;
  std::int32_t convertedToInt32() const;
  double convertedToDouble() const;
  Variant invokeWith(InvokeKind kind, std::string_view member, std::span<Arg> args,
                     const Variant* value) const;
  Variant invokeWith(InvokeKind kind, std::string_view member, std::initializer_list<Arg> args,
                     const Variant* value) const;

  std::variant<std::monostate, OmittedTag, bool, std::int16_t, std::int32_t, double, std::u16string,
               ObjectRef, SafeArray>
      value_;
};

// One argument of a late-bound call: positional or named, by value or by reference.
// A by-reference argument points at the caller's variant, which the callee may overwrite
// (output arguments such as the two corners of GetBoundingBox).
struct Arg {
  Arg(Variant v) : value(std::move(v)) {}
  Arg(bool b) : value(b) {}
  Arg(std::int16_t i) : value(i) {}
  Arg(int i) : value(static_cast<std::int32_t>(i)) {}
  Arg(double d) : value(d) {}
  Arg(const char* utf8) : value(utf8) {}
  Arg(const std::string& utf8) : value(utf8) {}
  Arg(const char16_t* s) : value(s) {}
  Arg(std::u16string s) : value(std::move(s)) {}
  Arg(ObjectRef o) : value(std::move(o)) {}
  Arg(SafeArray a) : value(std::move(a)) {}
  Arg(OmittedTag) : value(Omitted) {}

  std::string name;        // empty for a positional argument
  Variant value;           // the value passed (ignored when ref is set)
  Variant* ref = nullptr;  // the caller's variant for a by-reference argument
};

// A named argument: named("Start", 3).
Arg named(std::string name, Variant value);
// A by-reference argument that the callee may write.
Arg byRef(Variant& target);

// Element access is inline: a vertex list or point is read element by element, and most calls
// are on arrays of doubles.
inline std::size_t SafeArray::size() const {
  return std::visit([](const auto& elements) { return elements.size(); }, elements_);
}

inline std::size_t SafeArray::offset(std::int32_t index) const {
  std::int64_t off = std::int64_t(index) - lowerBound_;
  if (off < 0 || off >= static_cast<std::int64_t>(size())) outOfBounds(index);
  return static_cast<std::size_t>(off);
}

inline Variant SafeArray::at(std::int32_t index) const {
  std::size_t i = offset(index);
  switch (type()) {
    case ArrayType::Double:
      return std::get<0>(elements_)[i];
    case ArrayType::Int16:
      return std::get<1>(elements_)[i];
    case ArrayType::Variant:
      return std::get<2>(elements_)[i];
  }
  return {};
}

// A point as the CAD program takes it: three doubles, lower bound 0.
SafeArray makePoint(double x, double y, double z = 0.0);

// The name of a variant kind, for messages.
std::string_view varTypeName(VarType type);

// Rounds to the nearest integer, ties to the even integer (the platform's rule).
double roundHalfEven(double value);

}  // namespace gw
