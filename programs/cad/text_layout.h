// Lays TEXT and MTEXT out in the installed faces and places the result in the drawing, the
// way a CAD program shows them: heights are the heights of capitals, MTEXT lines wrap at the
// reference width by the rule the stand-in's extents follow (standins/cad/mtext_line_breaks.h:
// at spaces and around CJK characters, inside a word too long for a line) and stand 5/3 of
// their height apart, the frame is placed by the attachment point, runs lower than their line
// follow \A, stacks set their parts at 0.7 of the run's height, and under-, over- and
// strike-through lines are drawn as strokes. TEXT stands by its justification, aligned and
// fitted texts between their two points.
#pragma once

#include <QColor>
#include <cstdint>
#include <string_view>
#include <vector>

#include "programs/cad/cad_fonts.h"
#include "programs/cad/core/drawing_tables.h"
#include "programs/cad/core/text_look.h"
#include "programs/cad/core/text_runs.h"
#include "programs/cad/scene.h"
#include "standins/cad/entity.h"

namespace gw::programs::cad {

class TextLayout {
 public:
  explicit TextLayout(FontBook& fonts) : fonts_(fonts) {}

  void layOutMText(const gw::cad::TextProps& text, const TextLook& look, const StyleLook& style,
                   const QColor& colour, EntityGraphics& out);
  void layOutText(const gw::cad::TextProps& text, const TextLook& look, const StyleLook& style,
                  const QColor& colour, EntityGraphics& out);

  // One character, a stretch of characters of one run, or one stack, measured in drawing
  // units (public for the layout helpers). Its characters are read from its run's text.
  struct Glyph {
    const TextRun* run = nullptr;
    std::uint32_t offset = 0;  // where its characters start in the run's text
    std::uint32_t length = 0;  // UTF-16 code units; 0 for a stack
    bool cjk = false;
    bool space = false;
    bool tab = false;
    double width = 0.0;
    std::u16string_view text() const {
      return std::u16string_view(run->text).substr(offset, length);
    }
  };

 private:
  FontFaces facesOf(const RunFormat& format, const StyleLook& style) const;
  // One glyph a character, for lines that wrap.
  std::vector<Glyph> glyphsOf(const std::vector<TextRun>& runs, const StyleLook& style);
  // One glyph a run (its tabs apart), for a line that does not wrap: a TEXT of millions of
  // characters takes memory for its runs, not for each character.
  std::vector<Glyph> stretchesOf(const std::vector<TextRun>& runs, const StyleLook& style);
  double widthOf(std::u16string_view text, const RunFormat& format, double height,
                 const StyleLook& style);

  // Places one line of glyphs with its baseline at `baseline`, from x; returns the pieces and
  // strokes through `place`.
  struct Placement;
  void placeLine(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to, double x,
                 double baseline, double lineHeight, const StyleLook& style, const QColor& colour,
                 Placement& place);
  void placeString(std::u16string_view text, const RunFormat& format, double height, double x,
                   double baseline, const StyleLook& style, const QColor& colour, Placement& place);

  FontBook& fonts_;
};

// The colour of a run: its own (\C, \c), else the entity's.
QColor runColour(const RunFormat& format, const QColor& entityColour);

}  // namespace gw::programs::cad
