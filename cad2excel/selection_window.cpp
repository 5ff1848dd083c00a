/*
 * Prepares an empty named selection set and fills it by a crossing selection filtered to TEXT and
 * MTEXT. ObtainSelectionSet must run before SelectCrossing.
 */
#include "cad2excel/selection_window.h"

#include <cstdint>

#include "platform/automation.h"
#include "platform/cad_constants.h"

namespace gw::cad2excel {

void ObtainSelectionSet(const Variant& document, Variant& selectionSet, const char* name) {
  // With no set at all, Item is not tried and the set is added directly.
  if (document.get("SelectionSets").get("Count").toInt32() == 0) {
    selectionSet = document.get("SelectionSets").call("Add", {name});
  } else {
    try {
      selectionSet = document.get("SelectionSets").call("Item", {name});
    } catch (const AutomationError&) {
      // there are sets, but not ours
      selectionSet = document.get("SelectionSets").call("Add", {name});
    }
  }
  // A fetched set may still hold an earlier selection, hence the Clear on both paths.
  selectionSet.call("Clear");
}

SafeArray SelectionFilterTypes() {
  // Each type pairs with the value at the same index of SelectionFilterData: -4 with a bracket, 0
  // with an entity name.
  return SafeArray::ofInt16({-4, -4, 0, -4, -4, 0, -4, -4});
}

SafeArray SelectionFilterData() {
  return SafeArray::ofVariants({Variant("<Or"), Variant("<And"), Variant("Text"), Variant("And>"),
                                Variant("<And"), Variant("MText"), Variant("And>"),
                                Variant("Or>")});
}

void SelectCrossing(const Variant& selectionSet, const automation::PickedRectangle& window) {
  selectionSet.call("Select",
                    {named("Mode", acSelectionSetCrossing), named("Point1", window.origin),
                     named("Point2", window.corner), named("FilterType", SelectionFilterTypes()),
                     named("FilterData", SelectionFilterData())});
}

}  // namespace gw::cad2excel
