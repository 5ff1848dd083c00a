#include "word2cad/text_placement.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "automation/control_names.h"
#include "automation/conversion_error.h"
#include "automation/option_values.h"
#include "platform/automation.h"
#include "platform/text.h"
#include "word2cad/row_cutting.h"
#include "word2cad/text_layout.h"

namespace gw::word2cad {

namespace {

constexpr const char* kGauge = automation::controls::GaugeWord;

double coordinate(const Variant& point, std::int32_t index) {
  return point.array().at(index).toDouble();
}

// Blank paragraphs take no row; their marks count as placed.
std::u16string_view skipLineBreaks(std::u16string_view text, double& placed) {
  const std::size_t first = std::min(text.find_first_not_of(u'\n'), text.size());
  placed += static_cast<double>(first);
  return text.substr(first);
}

// The spaces where a row was cut; they count as placed.
std::u16string_view skipSpaces(std::u16string_view text, double& placed) {
  const std::size_t first = std::min(text.find_first_not_of(u' '), text.size());
  placed += static_cast<double>(first);
  return text.substr(first);
}

// The layout of the text's bytes. A text of several paragraphs wastes the ends of their last
// rows, so it is laid out as a text of more bytes, the fewest (to a thousandth) with which
// every paragraph fits; a text of one paragraph lays out by its bytes alone.
TTextLayout LayoutForParagraphs(const TLayoutInput& input, std::u16string_view text) {
  TTextLayout layout = LayoutText(input);
  const std::vector<std::size_t> paragraphs = ParagraphBytes(text);
  const auto fits = [&paragraphs](const TTextLayout& l) {
    return RowsNeeded(paragraphs, static_cast<std::size_t>(l.Columns)) <=
           static_cast<std::size_t>(l.Rows);
  };
  if (paragraphs.size() < 2 || fits(layout)) return layout;

  const auto layoutFor = [&input](double bytes) {
    TLayoutInput padded = input;
    padded.Bytes = bytes;
    return LayoutText(padded);
  };
  double low = input.Bytes;
  double high = input.Bytes;
  TTextLayout found;
  try {
    do {
      high *= 2.0;
      found = layoutFor(high);
    } while (!fits(found));
  } catch (const automation::ConversionError&) {
    return layout;  // no layout of more rows can be made: the text's own
  }
  while (high - low > low / 1000.0) {
    const double middle = (low + high) / 2.0;
    const TTextLayout tried = layoutFor(middle);
    if (fits(tried)) {
      high = middle;
      found = tried;
    } else {
      low = middle;
    }
  }
  return found;
}

// Characters left over, a surrogate pair as one and line breaks not counted.
std::size_t characterCount(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();)
    if (nextCodePoint(text, at) != U'\n') ++count;
  return count;
}

}  // namespace

void PlaceText(automation::RunState& state, automation::WindowPort& port,
               const automation::PickedRectangle& rectangle) {
  const std::u16string selection =
      TextForRows(state.wordApplication.get("Selection").get("Text").toString());
  const double widthFactor =
      automation::numberOption(port, automation::controls::CBXWtoHFactorWord);
  const double fillFactor = automation::numberOption(port, automation::controls::CBXFillFactorWord);
  const double originX = coordinate(rectangle.origin, 0);
  const double originY = coordinate(rectangle.origin, 1);
  const TLayoutInput input{coordinate(rectangle.corner, 0) - originX,
                           originY - coordinate(rectangle.corner, 1),
                           static_cast<double>(TextBytes(selection)), fillFactor, widthFactor};
  const TTextLayout layout = LayoutForParagraphs(input, selection);

  port.setGauge(kGauge, 0);
  double placed = 0.0;
  Variant insertion(makePoint(0.0, 0.0, 0.0));
  std::optional<double> styleWidthFactor;
  std::u16string_view rest = skipLineBreaks(selection, placed);
  for (std::int32_t i = 1; i <= layout.Rows; ++i) {
    if (state.cancelFlag) return;
    if (rest.empty()) break;
    std::size_t rowBytes = 0;
    const std::size_t before = rest.size();
    const std::u16string_view row =
        TakeRow(rest, static_cast<std::size_t>(layout.Columns), rowBytes);
    const bool cutInsideParagraph = before - rest.size() == row.size();
    // A paragraph that ends where a row is full leaves no empty row behind, nor does an empty
    // paragraph take one.
    rest = skipLineBreaks(rest, placed);
    // Cut at a space, the paragraph goes on in the next row without it, as a word processor
    // wraps a line.
    if (cutInsideParagraph) rest = skipSpaces(rest, placed);
    insertion.array().set(0, originX);
    insertion.array().set(1, originY - i * layout.Height / fillFactor);
    Variant entity =
        state.modelSpace.call("AddText", {std::u16string(row), insertion, layout.Height});
    ++state.entitiesAdded;
    // A new text takes the width factor of the drawing's current text style, the same for
    // every text of the run: the first one tells whether the texts need to be given theirs.
    if (!styleWidthFactor) styleWidthFactor = entity.get("ScaleFactor").toDouble();
    if (*styleWidthFactor != widthFactor) entity.put("ScaleFactor", widthFactor);
    placed += static_cast<double>(rowBytes);
    port.setGauge(kGauge, static_cast<int>(roundHalfEven(100.0 * placed / input.Bytes)));
  }
  // Every row is placed and text remains: the run is complete, and the user is told what of
  // the selection is not in the drawing.
  if (!rest.empty()) port.setStatusText(TextLeftOverStatus(characterCount(rest)));
}

std::string TextLeftOverStatus(std::size_t characters) {
  return "选定区域放不下全部文字，" + std::to_string(characters) + "个字符未放入.";
}

}  // namespace gw::word2cad
