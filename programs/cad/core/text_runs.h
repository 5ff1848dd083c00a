// TEXT and MTEXT strings read into runs of characters in one format, the way a CAD program
// shows them; the window lays the runs out in real fonts.
//
// The codes are read by the shared MTEXT and TEXT tokenizers (codecs/mtext); this reader
// turns them into formats: heights, width factors, tracking, oblique angles, \A alignment of
// runs lower than the line (baseline, middle, top), underline, overline and strike-through,
// colours (\C number, \c true colour), fonts (\f family with bold and italic, \F font file),
// paragraph alignment (\pq…), groups whose formats end at their closing brace, and stacks.
// A column break reads as a paragraph's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/cad/run_align.h"

namespace gw::programs::cad {

using gw::cad::RunAlign;

struct RunColour {
  bool isIndex = true;
  std::int32_t index = 0;  // \C: a colour number
  std::uint32_t rgb = 0;   // \c: 0xRRGGBB
  bool operator==(const RunColour&) const = default;
};

struct RunFormat {
  double height = 1.0;  // drawing units
  double widthFactor = 1.0;
  double tracking = 1.0;
  double obliqueDegrees = 0.0;
  RunAlign align = RunAlign::Baseline;
  bool underline = false;
  bool overline = false;
  bool strike = false;
  std::u16string family;    // \f; empty: the text style's
  std::u16string fontFile;  // \F; empty: the text style's
  bool bold = false;
  bool italic = false;
  std::optional<RunColour> colour;  // nothing: the entity's
  bool operator==(const RunFormat&) const = default;
};

enum class StackKind { Tolerance, Fraction, Diagonal };  // ^ / #

struct Stack {
  std::u16string upper;
  std::u16string lower;
  StackKind kind = StackKind::Tolerance;
  bool operator==(const Stack&) const = default;
};

// Characters in one format, or one stack (its parts set in the run's format).
struct TextRun {
  RunFormat format;
  std::u16string text;
  std::optional<Stack> stack;
  bool operator==(const TextRun&) const = default;
};

// How a paragraph's lines stand in the text's frame.
enum class ParagraphAlign { ByAttachment, Left, Centre, Right, Justified, Distributed };

struct Paragraph {
  std::vector<TextRun> runs;
  ParagraphAlign align = ParagraphAlign::ByAttachment;
  bool operator==(const Paragraph&) const = default;
};

// An MTEXT's contents; `base` holds its height and the entity's own format.
std::vector<Paragraph> readMText(std::u16string_view contents, const RunFormat& base);

// A TEXT's string as one line of runs.
std::vector<TextRun> readTextLine(std::u16string_view contents, const RunFormat& base);

}  // namespace gw::programs::cad
