/*
 * Writes automation Variants into sd-bus messages and reads them back, each value wrapped in a
 * D-Bus variant whose inner signature tells its kind. signatureOf picks that signature and
 * appendContents writes the matching data, calling appendValue again for each element of an array
 * of variants. readValue peeks the signature and readContents decodes it, recursing the same way.
 * A ReadBudget passed down every read counts values and array nesting for one message, so one
 * budget has to serve all reads of that message. Object references go through ObjectPaths both
 * ways, with "/" standing for a null object.
 */
#include "platform/bus/value_codec.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/automation_error.h"
#include "platform/bus/dbus_text.h"
#include "platform/bus/protocol.h"
#include "platform/bus/sd_bus_handles.h"
#include "platform/text.h"

namespace gw::bus {

namespace {

// The inner signature of the "v" that carries `value`; appendContents must write exactly these
// fields, and readContents recognises only these strings.
const char* signatureOf(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Omitted:
      return "y";
    case VarType::Bool:
      return "b";
    case VarType::Int16:
      return "n";
    case VarType::Int32:
      return "i";
    case VarType::Double:
      return "d";
    case VarType::String:
      // A text that fitsDbusString rejects goes as its raw UTF-16 code units ("aq") rather than as
      // UTF-8, so it comes back unit for unit.
      return fitsDbusString(value.toString()) ? "s" : "aq";
    case VarType::Object:
      return "o";
    case VarType::Array:
      switch (value.array().type()) {
        case ArrayType::Double:
          return "(iad)";
        case ArrayType::Int16:
          return "(ian)";
        case ArrayType::Variant:
          return "(iav)";
      }
  }
  // Reached only if a type falls outside the cases above; it agrees with the single-byte tag used
  // for empty values.
  return "y";
}

void appendContents(sd_bus_message* m, const Variant& value, ObjectPaths& paths) {
  switch (value.type()) {
    case VarType::Empty:
    case VarType::Omitted: {
      // Empty and Omitted share the byte type "y" and differ only in this tag byte, which
      // readContents maps back.
      const auto tag =
          static_cast<std::uint8_t>(value.isOmitted() ? WireEmpty::Omitted : WireEmpty::Empty);
      must(sd_bus_message_append_basic(m, 'y', &tag), "append an empty value");
      return;
    }
    case VarType::Bool: {
      // sd-bus reads and writes a D-Bus boolean through an int, not a bool.
      const int b = value.toBool() ? 1 : 0;
      must(sd_bus_message_append_basic(m, 'b', &b), "append a Boolean");
      return;
    }
    case VarType::Int16: {
      const std::int16_t n = value.toInt16();
      must(sd_bus_message_append_basic(m, 'n', &n), "append an Integer");
      return;
    }
    case VarType::Int32: {
      const std::int32_t n = value.toInt32();
      must(sd_bus_message_append_basic(m, 'i', &n), "append a Long");
      return;
    }
    case VarType::Double: {
      const double d = value.toDouble();
      must(sd_bus_message_append_basic(m, 'd', &d), "append a Double");
      return;
    }
    case VarType::String: {
      const std::u16string text = value.toString();
      if (fitsDbusString(text)) {
        const std::string utf8 = utf16ToUtf8(text);
        must(sd_bus_message_append_basic(m, 's', utf8.c_str()), "append a String");
      } else {
        must(sd_bus_message_append_array(m, 'q', text.data(), text.size() * sizeof(char16_t)),
             "append a String");
      }
      return;
    }
    case VarType::Object: {
      // An Object value that isObject() rejects goes as "/", which readContents turns back into an
      // empty ObjectRef, so pathOf is never handed a null object.
      const std::string path = value.isObject() ? paths.pathOf(value.toObject()) : "/";
      must(sd_bus_message_append_basic(m, 'o', path.c_str()), "append an Object");
      return;
    }
    case VarType::Array: {
      const SafeArray& a = value.array();
      // An array goes as a structure: the lower bound, then the elements. substr(1, 3) strips the
      // parentheses, so "(iad)" opens the struct with contents "iad".
      const std::string structure = signatureOf(value);  // "(iad)": the fields are inside
      must(sd_bus_message_open_container(m, 'r', structure.substr(1, 3).c_str()),
           "append an Array");
      const std::int32_t lower = a.lowerBound();
      must(sd_bus_message_append_basic(m, 'i', &lower), "append an Array");
      if (a.type() == ArrayType::Double) {
        const std::vector<double> values = a.toDoubles();
        must(sd_bus_message_append_array(m, 'd', values.data(), values.size() * sizeof(double)),
             "append an Array");
      } else if (a.type() == ArrayType::Int16) {
        // Int16 elements are copied one at a time through at(), indexed from the lower bound, e.g.
        // lower 1 and size 3 gives indices 1, 2, 3.
        std::vector<std::int16_t> values;
        values.reserve(a.size());
        for (std::int32_t i = a.lowerBound();
             i < a.lowerBound() + static_cast<std::int32_t>(a.size()); ++i)
          values.push_back(a.at(i).toInt16());
        must(sd_bus_message_append_array(m, 'n', values.data(),
                                         values.size() * sizeof(std::int16_t)),
             "append an Array");
      } else {
        // Variant elements each become their own "v" inside an "av", so mixed element types and
        // nested arrays survive.
        must(sd_bus_message_open_container(m, 'a', "v"), "append an Array");
        for (std::int32_t i = a.lowerBound();
             i < a.lowerBound() + static_cast<std::int32_t>(a.size()); ++i)
          appendValue(m, a.at(i), paths);
        must(sd_bus_message_close_container(m), "append an Array");
      }
      // Closes the structure opened above; the "av" container, when used, was already closed
      // inside the branch.
      must(sd_bus_message_close_container(m), "append an Array");
      return;
    }
  }
}

// The lower bound and element count of a received array, checked so that every index of the
// array is a 32-bit integer.
void checkBounds(std::int32_t lower, std::size_t count) {
  // Done in 64 bits so lower + count cannot overflow. Lower 2147483000 with 1000 elements gives
  // last 2147483999, past INT32_MAX, and is refused. Zero elements gives last = lower - 1, which
  // always fits.
  const std::int64_t last = std::int64_t(lower) + std::int64_t(count) - 1;
  if (count > std::size_t(std::numeric_limits<std::int32_t>::max()) ||
      last > std::numeric_limits<std::int32_t>::max()) {
    throw AutomationError("A received array does not fit its bounds: lower bound " +
                          std::to_string(lower) + " and " + std::to_string(count) + " elements");
  }
}

// Reads a whole fixed-size array in one call and copies it out of the message's buffer; the
// element count is the byte length divided by sizeof(T).
template <class T>
std::vector<T> readNumbers(sd_bus_message* m, char type) {
  const void* data = nullptr;
  std::size_t bytes = 0;
  must(sd_bus_message_read_array(m, type, &data, &bytes), "read an Array");
  const auto* first = static_cast<const T*>(data);
  return std::vector<T>(first, first + bytes / sizeof(T));
}

std::int32_t readLowerBound(sd_bus_message* m) {
  std::int32_t lower = 0;
  must(sd_bus_message_read_basic(m, 'i', &lower), "read an Array");
  return lower;
}

// `signature` is the variant's inner signature from variantContents; every string that signatureOf
// can produce is handled here, and anything else is refused.
Variant readContents(sd_bus_message* m, std::string_view signature, ObjectPaths& paths,
                     ReadBudget& budget) {
  if (signature == "y") {
    std::uint8_t tag = 0;
    must(sd_bus_message_read_basic(m, 'y', &tag), "read a value");
    if (tag == static_cast<std::uint8_t>(WireEmpty::Empty)) return Variant();
    if (tag == static_cast<std::uint8_t>(WireEmpty::Omitted)) return Variant(Omitted);
    throw AutomationError("A received value is byte " + std::to_string(tag) +
                          ", which stands for no value (0 Empty, 1 Omitted)");
  }
  if (signature == "b") {
    int b = 0;
    must(sd_bus_message_read_basic(m, 'b', &b), "read a Boolean");
    return Variant(b != 0);
  }
  if (signature == "n") {
    std::int16_t n = 0;
    must(sd_bus_message_read_basic(m, 'n', &n), "read an Integer");
    return Variant(n);
  }
  if (signature == "i") {
    std::int32_t n = 0;
    must(sd_bus_message_read_basic(m, 'i', &n), "read a Long");
    return Variant(n);
  }
  if (signature == "d") {
    double d = 0;
    must(sd_bus_message_read_basic(m, 'd', &d), "read a Double");
    return Variant(d);
  }
  if (signature == "s") {
    const char* text = nullptr;
    must(sd_bus_message_read_basic(m, 's', &text), "read a String");
    // The received UTF-8 is turned into the UTF-16 a Variant string holds.
    return Variant(utf8ToUtf16(text));
  }
  if (signature == "aq") {
    std::vector<std::uint16_t> units = readNumbers<std::uint16_t>(m, 'q');
    // The units are copied as they came, with no check that they form valid UTF-16.
    return Variant(std::u16string(units.begin(), units.end()));
  }
  if (signature == "o") {
    const char* path = nullptr;
    must(sd_bus_message_read_basic(m, 'o', &path), "read an Object");
    // "/" is the null object that appendContents sends, so it never reaches objectAt.
    if (std::string_view(path) == "/") return Variant(ObjectRef());
    return Variant(paths.objectAt(path));
  }
  if (signature == "(iad)" || signature == "(ian)" || signature == "(iav)") {
    // Mirrors the append side: enter the struct by its unparenthesised contents, read the lower
    // bound, then the element array.
    must(sd_bus_message_enter_container(m, 'r', std::string(signature.substr(1, 3)).c_str()),
         "read an Array");
    const std::int32_t lower = readLowerBound(m);
    SafeArray array;
    if (signature == "(iad)") {
      std::vector<double> values = readNumbers<double>(m, 'd');
      // Bounds are checked only once the element count is known, so a lower bound plus count whose
      // indices pass INT32_MAX is refused.
      checkBounds(lower, values.size());
      array = SafeArray::ofDoubles(std::move(values), lower);
    } else if (signature == "(ian)") {
      std::vector<std::int16_t> values = readNumbers<std::int16_t>(m, 'n');
      checkBounds(lower, values.size());
      array = SafeArray::ofInt16(std::move(values), lower);
    } else {
      must(sd_bus_message_enter_container(m, 'a', "v"), "read an Array");
      // Only arrays of variants raise the nesting count, since only they can hold further arrays;
      // numeric arrays cannot nest.
      budget.enterArray();
      std::vector<Variant> values;
      while (sd_bus_message_at_end(m, false) == 0) values.push_back(readValue(m, paths, budget));
      budget.leaveArray();
      must(sd_bus_message_exit_container(m), "read an Array");
      checkBounds(lower, values.size());
      array = SafeArray::ofVariants(std::move(values), lower);
    }
    // Leaves the structure entered above, after the inner "av" (if any) was exited.
    must(sd_bus_message_exit_container(m), "read an Array");
    return Variant(std::move(array));
  }
  throw AutomationError("A received value has the D-Bus type '" + std::string(signature) +
                        "', which carries no automation value");
}

// The signature inside the variant at the read position.
std::string variantContents(sd_bus_message* m) {
  // peek_type reports the container type and, for a variant, its inner signature without moving
  // the read position, so the caller can still enter it.
  char type = 0;
  const char* contents = nullptr;
  must(sd_bus_message_peek_type(m, &type, &contents), "read a value");
  if (type != 'v' || !contents) throw AutomationError("A received value is no variant");
  return contents;
}

}  // namespace

void ReadBudget::countValue() {
  // The count covers every "v" read from the message, elements of arrays included, because
  // readValue calls this for each one.
  if (++values_ > kMostValuesPerMessage)
    throw AutomationError("A received message holds more than " +
                          std::to_string(kMostValuesPerMessage) +
                          " values, more than one message may carry");
}

void ReadBudget::enterArray() {
  // nesting_ rises on entering an array of variants and falls in leaveArray, so it measures the
  // current depth, not a total.
  if (++nesting_ > kMostArrayNesting)
    throw AutomationError("A received array nests arrays more than " +
                          std::to_string(kMostArrayNesting) +
                          " deep, deeper than one message may carry");
}

void appendValue(sd_bus_message* m, const Variant& value, ObjectPaths& paths) {
  // The container is opened with the same signature that appendContents then fills.
  must(sd_bus_message_open_container(m, 'v', signatureOf(value)), "append a value");
  appendContents(m, value, paths);
  must(sd_bus_message_close_container(m), "append a value");
}

void appendArgument(sd_bus_message* m, const Variant& value, bool byReference, ObjectPaths& paths) {
  if (!byReference) {
    appendValue(m, value, paths);
    return;
  }
  // A by-reference argument is a variant holding a one-field struct holding the value's own
  // variant; readArgument tells it apart by the "(v)" signature.
  must(sd_bus_message_open_container(m, 'v', "(v)"), "append an argument");
  must(sd_bus_message_open_container(m, 'r', "v"), "append an argument");
  appendValue(m, value, paths);
  must(sd_bus_message_close_container(m), "append an argument");
  must(sd_bus_message_close_container(m), "append an argument");
}

Variant readValue(sd_bus_message* m, ObjectPaths& paths, ReadBudget& budget) {
  // Counted before decoding, so a deep or long structure is refused as soon as it passes the limit
  // rather than after it has been read.
  budget.countValue();
  const std::string contents = variantContents(m);
  must(sd_bus_message_enter_container(m, 'v', contents.c_str()), "read a value");
  Variant value = readContents(m, contents, paths, budget);
  must(sd_bus_message_exit_container(m), "read a value");
  return value;
}

WireArgument readArgument(sd_bus_message* m, ObjectPaths& paths, ReadBudget& budget) {
  const std::string contents = variantContents(m);
  // Any signature other than "(v)" is a plain value; the "(v)" wrapper itself is not counted, only
  // the value inside it.
  if (contents != "(v)") return WireArgument{readValue(m, paths, budget), false};
  must(sd_bus_message_enter_container(m, 'v', "(v)"), "read an argument");
  must(sd_bus_message_enter_container(m, 'r', "v"), "read an argument");
  WireArgument argument{readValue(m, paths, budget), true};
  must(sd_bus_message_exit_container(m), "read an argument");
  must(sd_bus_message_exit_container(m), "read an argument");
  return argument;
}

}  // namespace gw::bus
