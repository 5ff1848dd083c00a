// Where a run of MTEXT lower than its line stands (\A0; \A1; \A2;): on the line's baseline,
// centred on the line's middle, or hanging from its top. The extent model, the window and the
// TEXT entities written for an MTEXT all place such runs alike.
#pragma once

#include <string_view>

namespace gw::cad {

enum class RunAlign { Baseline, Centre, Top };

// The alignment an \A code's argument names; any other argument leaves `align` as it is.
constexpr void readRunAlign(std::u16string_view argument, RunAlign& align) {
  if (argument == u"0") align = RunAlign::Baseline;
  if (argument == u"1") align = RunAlign::Centre;
  if (argument == u"2") align = RunAlign::Top;
}

// How far a run of height `runHeight` stands above the baseline of a line of height
// `lineHeight`.
constexpr double runShift(RunAlign align, double lineHeight, double runHeight) {
  switch (align) {
    case RunAlign::Centre:
      return (lineHeight - runHeight) / 2.0;
    case RunAlign::Top:
      return lineHeight - runHeight;
    case RunAlign::Baseline:
      break;
  }
  return 0.0;
}

}  // namespace gw::cad
