// A CAD application with its document objects at hand, and helpers that build the argument
// values the conversions pass.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/automation.h"
#include "standins/cad/application.h"

namespace gw::cad::testing {

inline Variant doubles(std::vector<double> values) {
  return Variant(SafeArray::ofDoubles(std::move(values)));
}

inline Variant point(double x, double y, double z = 0.0) {
  return Variant(makePoint(x, y, z));
}

inline Point3 pointOf(const Variant& v) {
  std::vector<double> d = v.array().toDoubles();
  return {d.at(0), d.at(1), d.size() > 2 ? d[2] : 0.0};
}

// The filter arrays of a Select call.
inline Variant filterTypes(std::vector<std::int16_t> codes) {
  return Variant(SafeArray::ofInt16(std::move(codes)));
}
inline Variant filterData(std::vector<const char*> values) {
  std::vector<Variant> v;
  for (const char* s : values) v.emplace_back(s);
  return Variant(SafeArray::ofVariants(std::move(v)));
}

class CadTest : public ::testing::Test {
 protected:
  std::shared_ptr<Application> app = Application::create();
  Drawing& drawing = app->drawing();
  Variant cadApp = app->asVariant();
  Variant doc = cadApp.get("ActiveDocument");
  Variant modelSpace = doc.get("ModelSpace");

  // A new, empty selection set.
  Variant newSet(const char* name) { return doc.get("SelectionSets").call("Add", {name}); }

  // The handles of a set's entities, in the set's order.
  static std::vector<std::string> handlesIn(const Variant& set) {
    std::vector<std::string> out;
    std::int32_t n = set.get("Count").toInt32();
    for (std::int32_t i = 0; i < n; ++i) out.push_back(set.get("Item", {i}).get("Handle").toUtf8());
    return out;
  }
  std::string handleOf(EntityId id) const { return drawing.entity(id).handle; }
};

}  // namespace gw::cad::testing
