#include "word2cad/word_to_cad.h"

#include "automation/conversion_run.h"
#include "word2cad/text_placement.h"

namespace gw::word2cad {

void RunWordToCad(run::RunState& state, run::WindowPort& port) {
  run::ConversionSteps steps;
  steps.body = [&](const run::PickedRectangle& rectangle) { PlaceText(state, port, rectangle); };
  run::runConversion(run::Conversion::WordToCad, state, port, steps);
}

}  // namespace gw::word2cad
