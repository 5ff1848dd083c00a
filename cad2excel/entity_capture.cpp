/*
 * Walks a CAD selection set through the automation Variant interface and reads each TEXT or MTEXT
 * entity into the next free slot of two parallel arrays, one for texts and one for boxes, while
 * tracking the lowest lower-left corner. EntityTypeAt fetches an entity and its type,
 * CaptureTextEntity reads the contents, height and bounding box, and CaptureTexts drives the loop
 * and moves the window's gauge.
 */
#include "cad2excel/entity_capture.h"

#include "automation/control_names.h"
#include "cad2excel/drawn_text.h"
#include "platform/automation.h"
#include "platform/cad_constants.h"

namespace gw::cad2excel {

namespace {

constexpr const char* kGauge = automation::controls::GaugeCAD;
constexpr const char* kCaptureStatus = "正在提取表格文本...";

}  // namespace

std::int32_t EntityTypeAt(const Variant& selectionSet, std::int32_t index, Variant& entity) {
  try {
    entity = selectionSet.call("Item", {index});
    return entity.get("EntityType").toInt32();
  } catch (const AutomationError&) {
    // Any automation failure in Item or EntityType yields 0, which matches neither text type, so
    // the caller skips that entity instead of stopping.
    return 0;
  }
}

void CaptureTextEntity(const Variant& entity, std::int32_t entityType, TACADTextitem& text,
                       TACADPointItem& box) {
  const std::u16string contents = entity.get("TextString").toString();
  // Only MTEXT goes through the MTEXT code reader; every other type passed in is read as a TEXT
  // string.
  DrawnText drawn = entityType == acMtext ? ReadMTextCell(contents) : ReadTextStringCell(contents);
  text.Text = std::move(drawn.text);
  text.Runs = std::move(drawn.runs);
  text.Height = entity.get("Height").toDouble();
  // GetBoundingBox is passed these two points by reference, and the first three entries of each
  // are then read as the lower and upper corners.
  Variant lower(makePoint(0.0, 0.0, 0.0));
  Variant upper(makePoint(0.0, 0.0, 0.0));
  entity.call("GetBoundingBox", {byRef(lower), byRef(upper)});
  box = TACADPointItem{lower.array().at(0).toDouble(), lower.array().at(1).toDouble(),
                       lower.array().at(2).toDouble(), upper.array().at(0).toDouble(),
                       upper.array().at(1).toDouble(), upper.array().at(2).toDouble()};
}

TextCapture CaptureTexts(const Variant& selectionSet, automation::WindowPort& port,
                         bool keepEntities) {
  TextCapture capture;
  const std::int32_t count = selectionSet.get("Count").toInt32();
  if (count < 1) return capture;

  // Both arrays are sized for every entity up front and filled densely at index `captured`; the
  // surplus that skipped entities leave is cut off at the end.
  capture.texts.resize(static_cast<std::size_t>(count));
  capture.points.resize(static_cast<std::size_t>(count));
  port.setGauge(kGauge, 0);
  port.setStatusText(kCaptureStatus);
  port.pumpMessages();

  std::size_t captured = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    Variant entity;
    const std::int32_t type = EntityTypeAt(selectionSet, i, entity);
    if (type == acText || type == acMtext) {
      TACADTextitem& text = capture.texts[captured];
      TACADPointItem& box = capture.points[captured];
      CaptureTextEntity(entity, type, text, box);
      // The minima come from the lower corners only.
      if (box.MinX < capture.minX) capture.minX = box.MinX;
      if (box.MinY < capture.minY) capture.minY = box.MinY;
      if (keepEntities) capture.entities.push_back(std::move(entity));
      ++captured;
    }
    // The percentage runs from 0 at the first entity to 100 at the last; for example, count 5 and
    // i 2 give 2/4·100 = 50. A single entity jumps straight to 100, which also avoids dividing by
    // zero.
    const int percent = count > 1
                            ? static_cast<int>(roundHalfEven(
                                  static_cast<double>(i) / static_cast<double>(count - 1) * 100.0))
                            : 100;
    port.setGauge(kGauge, percent);
    port.pumpMessages();
  }
  capture.texts.resize(captured);
  capture.points.resize(captured);
  return capture;
}

}  // namespace gw::cad2excel
