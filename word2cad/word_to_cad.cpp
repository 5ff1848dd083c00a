/*
 * Hands the text placement to the shared conversion frame as its body, which receives the picked
 * rectangle.
 */
#include "word2cad/word_to_cad.h"

#include "automation/conversion_run.h"
#include "word2cad/text_placement.h"

namespace gw::word2cad {

void RunWordToCad(automation::RunState& state, automation::WindowPort& port) {
  automation::ConversionSteps steps;
  // Only the body step is set; the other steps keep their default values.
  steps.body = [&](const automation::PickedRectangle& rectangle) {
    PlaceText(state, port, rectangle);
  };
  automation::runConversion(automation::Conversion::WordToCad, state, port, steps);
}

}  // namespace gw::word2cad
