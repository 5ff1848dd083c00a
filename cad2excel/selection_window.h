// The named selection set of the ACAD→Excel conversion and the crossing selection of the
// TEXT and MTEXT entities in the picked window.
#pragma once

#include "automation/conversion_run.h"
#include "platform/variant.h"

namespace gw::cad2excel {

inline constexpr const char* kSelectionSetName = "XWriteSelect";

// Fetches the set `name` ("XWriteSelect" unless told) from the document's SelectionSets, or adds it
// when there is no set at all or the fetch fails, then empties it. `selectionSet` holds the set as
// soon as it was obtained, so that it can be deleted even when emptying it fails.
void ObtainSelectionSet(const Variant& document, Variant& selectionSet,
                        const char* name = kSelectionSetName);

// The filter that lets only TEXT and MTEXT through: DXF group codes as 16-bit integers
// (-4 conditional operator, 0 entity type) and their values as strings held in variants.
SafeArray SelectionFilterTypes();
SafeArray SelectionFilterData();

// Selects into the set every TEXT and MTEXT entity inside or crossing the window from
// `window.origin` (upper-left) to `window.corner` (lower-right).
void SelectCrossing(const Variant& selectionSet, const automation::PickedRectangle& window);

}  // namespace gw::cad2excel
