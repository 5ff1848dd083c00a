// Writes the seed inputs of the bus fuzz target: what a caller sends after the handshake, from
// a lookup and one call to calls with every kind of value, nested, named, by reference, put,
// released, on objects never handed out, past the bounds of a message and abandoned.
//
//   gw_bus_fuzz_seeds DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/bus/protocol.h"
#include "tests/support/bus_wire.h"

namespace {

using gw::testing::methodCall;
using gw::testing::WireWriter;
using ValueWriter = std::function<void(WireWriter&)>;

// Path of the object the lookup is expected to hand out; most calls below address it. One seed
// also calls the next number, /Probe/2, after asking for Child.
const std::string kProbe = std::string(gw::bus::kProgramPath) + "/Probe/1";

// One "v": its signature, then its value.
ValueWriter variant(std::string signature, ValueWriter value) {
  // The closure holds copies of the signature and the value writer, so it stays usable after
  // variant() returns. It writes the signature first, then the value.
  return [=](WireWriter& w) {
    w.signature(signature);
    value(w);
  };
}

ValueWriter safeArrayOfDoubles(std::int32_t lower, std::vector<double> values) {
  // The safe array is a struct of its lower bound and its elements. The argument to openArray
  // follows the element alignment of D-Bus: 8 for doubles and structs, 2 for 16-bit values, 1 for
  // variants.
  return variant("(iad)", [=](WireWriter& w) {
    w.openStruct();
    w.i32(lower);
    auto a = w.openArray(8);
    for (double d : values) w.f64(d);
    w.closeArray(a);
  });
}

// Safe arrays of variants, each holding the next, `depth` deep.
ValueWriter nestedArrays(int depth) {
  // Depth 0 ends the recursion with the int32 1. Each further level wraps the previous one in a
  // struct with lower bound 0 and a one-element array of variants, so depth 3 gives three arrays
  // around it.
  if (depth == 0) return variant("i", [](WireWriter& w) { w.i32(1); });
  ValueWriter inner = nestedArrays(depth - 1);
  return variant("(iav)", [=](WireWriter& w) {
    w.openStruct();
    w.i32(0);
    auto a = w.openArray(1);
    inner(w);
    w.closeArray(a);
  });
}

ValueWriter byReference(ValueWriter inner) {
  return variant("(v)", [=](WireWriter& w) {
    w.openStruct();
    inner(w);
  });
}

// The body holds the member name, the call kind byte, the positional arguments as an array of
// variants, and the named arguments. It is sent as Invoke on the object interface of `path`.
std::string invoke(const std::string& path, const std::string& member, std::uint8_t kind,
                   const std::vector<ValueWriter>& args,
                   const std::vector<std::pair<std::string, ValueWriter>>& named,
                   std::uint32_t serial) {
  WireWriter w;
  w.string(member);
  w.byte(kind);
  auto a = w.openArray(1);
  for (const ValueWriter& arg : args) arg(w);
  w.closeArray(a);
  auto n = w.openArray(8);
  // Each named argument is a struct of its name and one variant.
  for (const auto& [name, value] : named) {
    w.openStruct();
    w.string(name);
    value(w);
  }
  w.closeArray(n);
  // Each seed numbers its messages upward from 1, so every reply can be told apart by its serial.
  return methodCall({path, gw::bus::kObjectInterface, "Invoke", gw::bus::kInvokeSignature},
                    w.bytes(), serial);
}

std::string lookup(std::uint32_t serial) {
  WireWriter w;
  // Asks for the active object by name; seeds that start with this call can then reach kProbe.
  w.string("Gridwell.Probe");
  return methodCall({gw::bus::kProgramPath, gw::bus::kProgramInterface, "GetActiveObject", "s"},
                    w.bytes(), serial);
}

std::string release(const std::string& path, std::uint32_t count, std::uint32_t serial) {
  WireWriter w;
  // How many references to the object the caller gives back.
  w.u32(count);
  return methodCall({path, gw::bus::kObjectInterface, "Release", "u"}, w.bytes(), serial);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks a usage error, with nothing written.
  if (argc != 2) {
    std::fputs("usage: gw_bus_fuzz_seeds DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Creates any missing parent directories and accepts a directory that already exists.
  std::filesystem::create_directories(dir);
  auto seed = [&](const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes unchanged; a seed replaces any earlier file of the same name.
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
  };
  const auto i32 = variant("i", [](WireWriter& w) { w.i32(7); });
  // One Echo call per element: two byte values, a boolean, int16, int32, a double, a non-ASCII
  // string, a 16-bit array, two object paths, two safe arrays and a nested array.
  const std::vector<ValueWriter> everyKind = {
      variant("y", [](WireWriter& w) { w.byte(0); }),
      variant("y", [](WireWriter& w) { w.byte(1); }),
      variant("b", [](WireWriter& w) { w.boolean(true); }),
      variant("n", [](WireWriter& w) { w.i16(-2); }),
      i32,
      variant("d", [](WireWriter& w) { w.f64(2.5); }),
      variant("s", [](WireWriter& w) { w.string("材料表"); }),
      variant("aq",
              [](WireWriter& w) {
                auto a = w.openArray(2);
                w.i16(0x61);
                w.i16(0);
                // 0xD800 is 55296, outside the int16 range; the cast keeps the same 16 bits as the
                // value −10240.
                w.i16(static_cast<std::int16_t>(0xD800));
                w.closeArray(a);
              }),
      variant("o", [](WireWriter& w) { w.string("/"); }),
      variant("o", [](WireWriter& w) { w.string(kProbe); }),
      safeArrayOfDoubles(-5, {0, 100, 0}),
      variant("(ian)",
              [](WireWriter& w) {
                // A safe array with lower bound 1 and one int16 element, 3.
                w.openStruct();
                w.i32(1);
                auto a = w.openArray(2);
                w.i16(3);
                w.closeArray(a);
              }),
      nestedArrays(3),
  };
  // The smallest valid exchange: a lookup followed by one Echo.
  seed("lookup-and-call", lookup(1) + invoke(kProbe, "Echo", 1, {i32}, {}, 2));
  std::string kinds = lookup(1);
  std::uint32_t serial = 2;
  // Serials continue from 2, one per element of everyKind.
  for (const ValueWriter& v : everyKind) kinds += invoke(kProbe, "Echo", 1, {v}, {}, serial++);
  seed("every-kind", kinds);
  // One positional argument is by reference; the named arguments are a safe array and a
  // by-reference empty string.
  seed(
      "named-and-by-reference",
      lookup(1) + invoke(kProbe, "Outputs", 1, {byReference(i32)},
                         {{"Point1", safeArrayOfDoubles(0, {1, 2, 0})},
                          {"Mode", byReference(variant("s", [](WireWriter& w) { w.string(""); }))}},
                         2));
  seed("put-and-get", lookup(1) + invoke(kProbe, "Height", 4, {i32}, {}, 2) +
                          invoke(kProbe, "Height", 2, {}, {}, 3));
  // Calls the child, gives back one reference to the first object, then calls that object again.
  seed("child-released-then-called",
       lookup(1) + invoke(kProbe, "Child", 2, {}, {}, 2) +
           invoke(std::string(gw::bus::kProgramPath) + "/Probe/2", "Echo", 1, {i32}, {}, 3) +
           release(kProbe, 1, 4) + invoke(kProbe, "Echo", 1, {i32}, {}, 5));
  // Has no lookup first, so the call names an object this caller was never given.
  seed("never-given", invoke(kProbe, "Echo", 1, {i32}, {}, 1));
  // Nests 40 levels deep, then makes a call with kind 9, a "t" carrying the bytes of a double, and
  // an empty "a{ss}".
  seed("deep-and-mistyped",
       lookup(1) + invoke(kProbe, "Echo", 1, {nestedArrays(40)}, {}, 2) +
           invoke(kProbe, "Echo", 9,
                  {variant("t", [](WireWriter& w) { w.f64(1); }), variant("a{ss}",
                                                                          [](WireWriter& w) {
                                                                            auto a = w.openArray(8);
                                                                            w.closeArray(a);
                                                                          })},
                  {}, 3));
  // Past the bounds of one message: one argument too many, and a call abandoned at once.
  const std::vector<ValueWriter> tooMany(gw::bus::kMostArguments + 1, i32);
  WireWriter abandoned;
  // The two 32-bit words fill the 8 bytes of the "t" argument that Abandon declares.
  abandoned.u32(2);
  abandoned.u32(0);
  // A valid Echo follows the oversized call before the abandon message.
  seed("bounds-and-abandoned",
       lookup(1) + invoke(kProbe, "Echo", 1, tooMany, {}, 2) +
           invoke(kProbe, "Echo", 1, {i32}, {}, 3) +
           methodCall({kProbe, gw::bus::kObjectInterface, "Abandon", "t"}, abandoned.bytes(), 4));
  return 0;
}
