// Capture of the selected TEXT and MTEXT entities: plain text, height and bounding box of
// each, and the smallest lower-left coordinates over all of them.
#pragma once

#include <cstdint>

#include "automation/window_port.h"
#include "cad2excel/text_records.h"
#include "platform/variant.h"

namespace gw::cad2excel {

// Reads one TEXT (type 32) or MTEXT (type 21) entity: its TextString as a cell text with the
// runs its codes make (every character kept), its Height and its GetBoundingBox.
// Raises what the CAD program raises.
void CaptureTextEntity(const Variant& entity, std::int32_t entityType, TACADTextitem& text,
                       TACADPointItem& box);

// The type of the selection set's entity at `index`, fetched into `entity`; 0 (no type a
// capture takes) when it cannot be fetched or asked.
std::int32_t EntityTypeAt(const Variant& selectionSet, std::int32_t index, Variant& entity);

// Walks the selection set in its order. An entity whose Item or EntityType fails, and one of
// another type, is skipped; a failing read of a text entity raises. Moves the gauge after
// every entity and pumps messages. An empty result means there is nothing to write. With
// `keepEntities` the captured entities stay in the result's `entities`.
TextCapture CaptureTexts(const Variant& selectionSet, automation::WindowPort& port,
                         bool keepEntities = false);

}  // namespace gw::cad2excel
