#include "word2cad/text_placement.h"

#include <string>
#include <string_view>

#include "automation/option_values.h"
#include "platform/automation.h"
#include "platform/codepage936.h"
#include "word2cad/row_cutting.h"
#include "word2cad/text_layout.h"

namespace gw::word2cad {

namespace {

constexpr const char* kGauge = "GaugeWord";

double coordinate(const Variant& point, std::int32_t index) {
  return point.array().at(index).toDouble();
}

}  // namespace

void PlaceText(const run::RunState& state, run::WindowPort& port,
               const run::PickedRectangle& rectangle) {
  const std::string selection =
      toCp936(state.wordApplication.get("Selection").get("Text").toString());
  const double widthFactor = run::numberOption(port, "CBXWtoHFactorWord");
  const double fillFactor = run::numberOption(port, "CBXFillFactorWord");
  const double originX = coordinate(rectangle.origin, 0);
  const double originY = coordinate(rectangle.origin, 1);
  const TLayoutInput input{coordinate(rectangle.corner, 0) - originX,
                           originY - coordinate(rectangle.corner, 1),
                           static_cast<double>(selection.size()), fillFactor, widthFactor};
  const TTextLayout layout = LayoutText(input);

  port.setGauge(kGauge, 0);
  double placed = 0.0;
  Variant insertion(makePoint(0.0, 0.0, 0.0));
  std::string_view rest = selection;
  for (std::int32_t i = 1; i <= layout.Rows; ++i) {
    if (state.cancelFlag) return;
    if (rest.empty()) break;
    const std::string_view row = TakeRow(rest, static_cast<std::size_t>(layout.Columns));
    insertion.array().set(0, originX);
    insertion.array().set(1, originY - i * layout.Height / fillFactor);
    Variant entity = state.modelSpace.call("AddText", {fromCp936(row), insertion, layout.Height});
    entity.put("ScaleFactor", widthFactor);
    placed += static_cast<double>(row.size());
    port.setGauge(kGauge, static_cast<int>(roundHalfEven(100.0 * placed / input.Bytes)));
  }
  // Every row is placed and text remains: the run is complete, and the user is told what of
  // the selection is not in the drawing.
  if (!rest.empty()) port.setStatusText(TextLeftOverStatus(fromCp936(rest).size()));
}

std::string TextLeftOverStatus(std::size_t characters) {
  return "选定区域放不下全部文字，" + std::to_string(characters) + "个字符未放入.";
}

}  // namespace gw::word2cad
