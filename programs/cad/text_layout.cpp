/*
 * Turns the contents of TEXT and MTEXT entities into font-drawn pieces and strokes in drawing
 * coordinates. An MTEXT is read into paragraphs, each paragraph into one glyph per character
 * (glyphsOf), broken into lines, given baselines and a frame placed by its attachment point, and
 * placed line by line. A TEXT becomes one glyph per tab-free stretch (stretchesOf), is placed as
 * one line and then moved by a transform built from its justification. placeLine hands strings to
 * placeString, which cuts them into pieces of one face each. All of it is laid out in the text's
 * own coordinates in a Placement, which finish maps into the drawing last.
 */
#include "programs/cad/text_layout.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/cad_palette.h"
#include "platform/text.h"
#include "standins/cad/glyph_advance.h"
#include "standins/cad/mtext_glyphs.h"
#include "standins/cad/mtext_layout.h"
#include "standins/cad/mtext_line_breaks.h"
#include "standins/cad/run_align.h"

namespace gw::programs::cad {

namespace {

// Under-, over- and strike-through lines, in text heights from the baseline.
constexpr double kUnderline = -0.2;
constexpr double kOverline = 1.2;
constexpr double kStrike = 0.5;
// A stack's parts stand this far (in the run's heights) from the stack's middle line.
constexpr double kStackGap = 0.1;
// Tab stops, in text heights.
constexpr double kTabStop = 4.0;
// A piece of text longer than this is drawn in pieces of this many characters, each placed by
// the advances of its characters: a paint then draws only the pieces in view, and nothing
// lays out a string of millions of characters at once.
constexpr std::size_t kLongestPiece = 256;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

QColor colourOf(const RgbColour& rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// A tab counts as a space too, so the line breaker can break at it and a line's trailing tabs take
// no room.
bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// The characters of a string with their code points and where they stand in it (surrogate
// pairs kept together).
template <class Visit>
void eachCharacter(std::u16string_view text, Visit visit) {
  // nextCodePoint moves i past one whole character, so [start, i) spans one or two UTF-16 units:
  // for u"a" followed by an astral character, visit gets (U'a', 0, 1) and then that character with
  // (1, 3).
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = nextCodePoint(text, i);
    visit(c, start, i);
  }
}

// The length is passed along, so the view needs no terminating zero and may be a slice of a longer
// string.
QString qString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A two-point path, used for the fraction bar and for under-, over- and strike-through lines.
QPainterPath segment(double x0, double x1, double y) {
  QPainterPath p;
  p.moveTo(x0, y);
  p.lineTo(x1, y);
  return p;
}

}  // namespace

// An index colour the palette has no entry for (cadIndexColour gives nothing) falls back to the
// entity's colour, as a run with no colour of its own does.
QColor runColour(const RunFormat& format, const QColor& entityColour) {
  if (!format.colour) return entityColour;
  if (!format.colour->isIndex) return colourOf(cadTrueColour(format.colour->rgb));
  std::optional<RgbColour> rgb = cadIndexColour(format.colour->index);
  return rgb ? colourOf(*rgb) : entityColour;
}

// Pieces and strokes in the text's own coordinates (x along the baseline, y up), placed in
// the drawing at the end.
struct TextLayout::Placement {
  std::vector<PlacedText> texts;  // toWorld maps the font's pixels to the text's coordinates
  std::vector<Stroke> strokes;

  // QTransform multiplies as row vectors, so t.toWorld * toDrawing first maps font pixels into
  // text coordinates and then text coordinates into the drawing.
  void finish(const QTransform& toDrawing, EntityGraphics& out) {
    for (PlacedText& t : texts) {
      t.toWorld = t.toWorld * toDrawing;
      // Origin, height and advance are measured again as mapped segments, so a stretched TEXT
      // reports its stretched height and a mirrored one still has positive lengths.
      const QLineF up = toDrawing.map(QLineF(t.origin, t.origin + QPointF(0.0, t.height)));
      const QLineF along = toDrawing.map(QLineF(t.origin, t.origin + QPointF(t.advance, 0.0)));
      t.origin = up.p1();
      t.height = up.length();
      t.advance = along.length();
      const QFontMetricsF metrics(t.font);
      // The ink box spans the piece's advance in font pixels, from the ascent above the baseline
      // down to the descent, before being mapped to the drawing for the bounds.
      const QRectF ink(0.0, -metrics.ascent(), t.advancePx, metrics.height());
      t.bounds = t.toWorld.mapRect(ink);
      out.bounds |= t.bounds;
      out.texts.push_back(std::move(t));
    }
    for (Stroke& s : strokes) {
      s.path = toDrawing.map(s.path);
      out.bounds |= s.path.boundingRect();
      out.strokes.push_back(std::move(s));
    }
  }
};

// A family named in the run (with its bold and italic) wins over a font file; a run naming neither
// uses the style's faces.
FontFaces TextLayout::facesOf(const RunFormat& format, const StyleLook& style) const {
  if (!format.family.empty())
    return facesOfFamily(utf16ToUtf8(format.family), format.bold, format.italic, style.faces);
  if (!format.fontFile.empty()) return facesOfFontFile(utf16ToUtf8(format.fontFile), style.faces);
  return style.faces;
}

// Sums each character's advance in face pixels scaled to the height, full-width characters from
// the CJK face and others from the Latin one: an advance of 600 px in a face whose unitPx is 1000
// at height 2.5 gives 1.5. The sum is then stretched by width factor and tracking.
double TextLayout::widthOf(std::u16string_view text, const RunFormat& format, double height,
                           const StyleLook& style) {
  double width = 0.0;
  const FontFaces faces = facesOf(format, style);
  const Face& latin = fonts_.latin(faces);
  const Face& cjk = fonts_.cjk(faces);
  eachCharacter(text, [&](char32_t c, std::size_t, std::size_t) {
    const Face& face = gw::cad::isFullWidth(c) ? cjk : latin;
    width += face.advanceOf(c) * height / face.unitPx;
  });
  return width * format.widthFactor * format.tracking;
}

// Glyphs point into `runs`, which must outlive them. A stack is one glyph as wide as its wider
// part at stack height.
std::vector<TextLayout::Glyph> TextLayout::glyphsOf(const std::vector<TextRun>& runs,
                                                    const StyleLook& style) {
  std::vector<Glyph> glyphs;
  for (const TextRun& run : runs) {
    const RunFormat& f = run.format;
    if (run.stack) {
      const double partHeight = f.height * gw::cad::kStackHeightFactor;
      Glyph g;
      g.run = &run;
      g.width = std::max(widthOf(run.stack->upper, f, partHeight, style),
                         widthOf(run.stack->lower, f, partHeight, style));
      glyphs.push_back(g);
      continue;
    }
    const std::u16string_view text = run.text;
    eachCharacter(text, [&](char32_t c, std::size_t start, std::size_t end) {
      Glyph g;
      g.run = &run;
      g.offset = static_cast<std::uint32_t>(start);
      g.length = static_cast<std::uint32_t>(end - start);
      g.cjk = gw::cad::isFullWidth(c);
      g.space = isSpace(c);
      g.tab = c == U'\t';
      // A tab's width depends on where it stands, so it is 0 here; the line breaker gets its tab
      // stop and placeLine gives its advance.
      g.width = g.tab ? 0.0 : widthOf(text.substr(start, end - start), f, f.height, style);
      glyphs.push_back(g);
    });
  }
  return glyphs;
}

std::vector<TextLayout::Glyph> TextLayout::stretchesOf(const std::vector<TextRun>& runs,
                                                       const StyleLook& style) {
  std::vector<Glyph> stretches;
  for (const TextRun& run : runs) {
    if (run.stack) {
      // glyphsOf is handed a one-run copy, so the glyph it returns points into that temporary
      // vector; the next line points it back at the caller's run.
      std::vector<Glyph> stack = glyphsOf({run}, style);
      stack.front().run = &run;
      stretches.push_back(stack.front());
      continue;
    }
    const std::u16string_view text = run.text;
    const RunFormat& f = run.format;
    std::size_t start = 0;
    while (start < text.size()) {
      Glyph g;
      g.run = &run;
      g.offset = static_cast<std::uint32_t>(start);
      g.tab = text[start] == u'\t';
      // find gives npos when no tab follows and min clamps it to the end: u"ab\tc" yields [0,2),
      // the tab [2,3) and [3,4).
      const std::size_t end = g.tab ? start + 1 : std::min(text.find(u'\t', start), text.size());
      g.length = static_cast<std::uint32_t>(end - start);
      g.width = g.tab ? 0.0 : widthOf(text.substr(start, end - start), f, f.height, style);
      stretches.push_back(g);
      start = end;
    }
  }
  return stretches;
}

// x moves right by each piece's advance, so the pieces of one string follow one another along the
// baseline.
void TextLayout::placeString(std::u16string_view text, const RunFormat& format, double height,
                             double x, double baseline, const StyleLook& style,
                             const QColor& colour, Placement& place) {
  const FontFaces faces = facesOf(format, style);
  const Face& latin = fonts_.latin(faces);
  const Face& cjk = fonts_.cjk(faces);
  // Shear factor for oblique text: 0 degrees gives 0, so upright text is not sheared.
  const double slant = std::tan(radians(format.obliqueDegrees));
  // Consecutive characters of one face make one piece: [pieceStart, pieceEnd) of the text,
  // running pieceAdvancePx by the advances of its characters.
  std::size_t pieceStart = 0, pieceEnd = 0;
  double pieceAdvancePx = 0.0;
  const Face* pieceFace = nullptr;
  auto flush = [&] {
    // Nothing is placed for an empty piece, which is the case at the first character (no face yet)
    // and at the final flush of an empty string.
    if (pieceEnd == pieceStart) return;
    const Face& face = *pieceFace;
    const double scale = height / face.unitPx;
    const double sx = scale * format.widthFactor;
    const double lift = face.baselineLiftPx * scale;
    PlacedText t;
    t.text = qString(text.substr(pieceStart, pieceEnd - pieceStart));
    t.font = face.font;
    if (format.tracking != 1.0)
      t.font.setLetterSpacing(QFont::PercentageSpacing, 100.0 * format.tracking);
    // Maps font pixels (y down from the baseline) to text coordinates (y up): a point one height
    // above the baseline, at py = -unitPx, lands at height above the baseline and height × slant
    // to the right, so oblique text leans right.
    t.toWorld = QTransform(sx, 0.0, -scale * slant, -scale, x, baseline + lift);
    t.colour = colour;
    t.origin = QPointF(x, baseline);
    t.height = height;
    // The pieces of a short string are measured as they are drawn; those of a long one by
    // their characters.
    const bool whole = text.size() <= kLongestPiece;
    t.advance =
        (whole ? face.metrics.horizontalAdvance(t.text) : pieceAdvancePx) * sx * format.tracking;
    // The letter spacing set on t.font already carries the tracking for a measured string; summed
    // advances are multiplied by it instead.
    t.advancePx =
        whole ? QFontMetricsF(t.font).horizontalAdvance(t.text) : pieceAdvancePx * format.tracking;
    t.underline = format.underline;
    x += t.advance;
    place.texts.push_back(std::move(t));
    pieceStart = pieceEnd;
    pieceAdvancePx = 0.0;
  };
  eachCharacter(text, [&](char32_t c, std::size_t, std::size_t end) {
    const Face* face = gw::cad::isFullWidth(c) ? &cjk : &latin;
    // flush runs before this character joins, so the flushed piece ends at the previous character
    // and still has the previous face in pieceFace; a piece is cut once it would pass
    // kLongestPiece units.
    if (face != pieceFace || end - pieceStart > kLongestPiece) flush();
    pieceFace = face;
    pieceEnd = end;
    pieceAdvancePx += face->advanceOf(c);
  });
  flush();
}

// Each pass handles one stack, one tab or a row of one run's characters, adds that stretch's
// under-, over- and strike-through lines from its run's format, and moves x past its width.
void TextLayout::placeLine(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to,
                           double x, double baseline, double lineHeight, const StyleLook& style,
                           const QColor& colour, Placement& place) {
  const double lineStart = x;
  std::size_t i = from;
  while (i < to) {
    const Glyph& g = glyphs[i];
    const RunFormat& f = g.run->format;
    // runShift lowers or raises a run smaller than its line by its \A alignment; runs of the
    // line's own height are expected to stay on the line's baseline.
    const double runBaseline = baseline + gw::cad::runShift(f.align, lineHeight, f.height);
    const QColor c = runColour(f, colour);
    double width = 0.0;
    if (g.run->stack) {
      const Stack& stack = *g.run->stack;
      const double part = f.height * gw::cad::kStackHeightFactor;
      // A stack's middle line stands half the run height above its baseline; the upper part's
      // baseline stands kStackGap heights above it and the lower part's top the same below it.
      const double middle = runBaseline + f.height / 2.0;
      const std::u16string_view upper = stack.upper;
      const std::u16string_view lower = stack.lower;
      const double upperWidth = widthOf(upper, f, part, style);
      const double lowerWidth = widthOf(lower, f, part, style);
      width = g.width;
      // Tolerances stand flush left, fractions centred; a diagonal stack leans right.
      double upperX = x, lowerX = x;
      if (stack.kind != StackKind::Tolerance) {
        upperX = x + (width - upperWidth) / 2.0;
        lowerX = x + (width - lowerWidth) / 2.0;
      }
      const double upperBaseline = middle + kStackGap * f.height;
      const double lowerBaseline = middle - kStackGap * f.height - part;
      // A diagonal stack drops the centring: the upper part stands at the left edge and the lower
      // part ends at the right edge.
      if (stack.kind == StackKind::Diagonal) {
        upperX = x;
        lowerX = x + width - lowerWidth;
      }
      placeString(upper, f, part, upperX, upperBaseline, style, c, place);
      placeString(lower, f, part, lowerX, lowerBaseline, style, c, place);
      if (stack.kind == StackKind::Fraction)
        place.strokes.push_back({segment(x, x + width, middle), 0.0, c});
      if (stack.kind == StackKind::Diagonal) {
        QPainterPath slash;
        // The slash runs from the lower part's baseline a quarter of the way across up to the top
        // of the upper part three quarters across.
        slash.moveTo(x + width * 0.25, lowerBaseline);
        slash.lineTo(x + width * 0.75, upperBaseline + part);
        place.strokes.push_back({slash, 0.0, c});
      }
      ++i;
    } else if (g.tab) {
      // The tab's advance reaches the next stop of its run, counted from the line's start; a tab's
      // decoration spans that advance, so an underline goes on under it.
      width = gw::cad::tabAdvance(f.height * kTabStop, x - lineStart);
      ++i;
    } else {
      // Characters of one run in a row are placed as one string.
      std::size_t j = i;
      // Glyphs of one run stand in the order and at the offsets of its text, so the row is one
      // contiguous slice of that text, cut on the next lines.
      while (j < to && glyphs[j].run == g.run && !glyphs[j].tab) {
        width += glyphs[j].width;
        ++j;
      }
      const std::u16string_view text =
          std::u16string_view(g.run->text)
              .substr(g.offset, glyphs[j - 1].offset + glyphs[j - 1].length - g.offset);
      placeString(text, f, f.height, x, runBaseline, style, c, place);
      i = j;
    }
    for (auto [on, at] : {std::pair{f.underline, kUnderline}, std::pair{f.overline, kOverline},
                          std::pair{f.strike, kStrike}}) {
      if (on) place.strokes.push_back({segment(x, x + width, runBaseline + at * f.height), 0.0, c});
    }
    x += width;
  }
}

namespace {

// A line of a paragraph: glyphs [from, to), its width without trailing spaces, its tallest
// run.
struct Line {
  std::size_t from = 0;
  std::size_t to = 0;
  double width = 0.0;
  double height = 0.0;
};

// A paragraph's glyphs as the shared line breaker reads them: a tab is a space that reaches
// the next tab stop of its run.
class WrapGlyphs {
 public:
  struct Item {
    double width = 0.0;
    bool space = false;
    bool fullWidth = false;
    double tabStop = 0.0;
  };

  explicit WrapGlyphs(const std::vector<TextLayout::Glyph>& glyphs) : glyphs_(glyphs) {}

  std::size_t size() const { return glyphs_.size(); }
  Item operator[](std::size_t i) const {
    const TextLayout::Glyph& g = glyphs_[i];
    // Only a tab gets a tab stop, its run's height times kTabStop; other glyphs report 0.
    return {g.width, g.space, g.cjk, g.tab ? g.run->format.height * kTabStop : 0.0};
  }

 private:
  const std::vector<TextLayout::Glyph>& glyphs_;
};

// A paragraph's glyphs broken into lines no wider than `limit` (no limit when 0 or less). The
// last line runs to the paragraph's end: its trailing spaces are drawn (an underline goes on
// under them) though they take no room.
std::vector<Line> breakLines(const std::vector<TextLayout::Glyph>& glyphs, double limit) {
  std::vector<Line> lines;
  gw::cad::wrapParagraph(WrapGlyphs(glyphs), limit, [&](const gw::cad::WrappedLine& wrapped) {
    lines.push_back(Line{wrapped.first, wrapped.last, wrapped.width, 0.0});
  });
  lines.back().to = glyphs.size();
  return lines;
}

}  // namespace

void TextLayout::layOutMText(const gw::cad::TextProps& text, const TextLook& look,
                             const StyleLook& style, const QColor& colour, EntityGraphics& out) {
  RunFormat base;
  base.height = text.height;
  base.obliqueDegrees = style.obliqueDegrees;
  const std::vector<Paragraph> paragraphs = readMText(text.contents, base);

  std::vector<std::vector<Glyph>> glyphsOfParagraph;
  glyphsOfParagraph.reserve(paragraphs.size());
  std::vector<std::pair<std::size_t, Line>> lines;  // paragraph index, line
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    glyphsOfParagraph.push_back(glyphsOf(paragraphs[p].runs, style));
    const auto& glyphs = glyphsOfParagraph.back();
    for (Line line : breakLines(glyphs, text.referenceWidth)) {
      // A line's height is its tallest run; a line without glyphs (an empty paragraph) takes the
      // height of its paragraph's last run, or the text height when the paragraph has no runs.
      line.height = 0.0;
      for (std::size_t i = line.from; i < line.to; ++i)
        line.height = std::max(line.height, glyphs[i].run->format.height);
      if (line.height == 0.0) {
        const auto& runs = paragraphs[p].runs;
        line.height = runs.empty() ? text.height : runs.back().format.height;
      }
      lines.emplace_back(p, line);
    }
  }

  // Baselines from the frame's top; each line stands 5/3 of its height below the last.
  std::vector<double> baselines;
  double y = 0.0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const double h = lines[k].second.height;
    // The first baseline stands one line height below the frame's top; each later one
    // kMTextLinePitch × height × lineSpacing below the one before it.
    y -= k == 0 ? h : gw::cad::kMTextLinePitch * h * text.lineSpacing;
    baselines.push_back(y);
  }
  // The frame ends at the last baseline, so descenders of the last line hang below it.
  const double frameHeight = -baselines.back();
  double widest = 0.0;
  for (const auto& [p, line] : lines) widest = std::max(widest, line.width);
  const double frameWidth = text.referenceWidth > 0.0 ? text.referenceWidth : widest;

  // The attachment point, clamped to 1..9, gives a column (left, centre, right) and a row (top,
  // middle, bottom): 5 gives column 1 and row 1, so the frame's left edge stands half its width
  // left of the insertion and its top half its height above.
  const int ap = std::clamp(text.attachment, 1, 9);
  const int column = (ap - 1) % 3;
  const int row = (ap - 1) / 3;
  const double left = -column * frameWidth / 2.0;
  const double top = row * frameHeight / 2.0;

  Placement place;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto& [p, line] = lines[k];
    // ByAttachment follows the attachment's column; the frame width left beside the line decides
    // how far a centred or right-aligned line moves.
    ParagraphAlign align = paragraphs[p].align;
    double x = left;
    const double room = frameWidth - line.width;
    const bool centre =
        align == ParagraphAlign::Centre || (align == ParagraphAlign::ByAttachment && column == 1);
    const bool right =
        align == ParagraphAlign::Right || (align == ParagraphAlign::ByAttachment && column == 2);
    if (centre) x += room / 2.0;
    if (right) x += room;
    placeLine(glyphsOfParagraph[p], line.from, line.to, x, top + baselines[k], line.height, style,
              colour, place);
  }
  // Translating before rotating turns the text about its insertion point.
  QTransform toDrawing;
  toDrawing.translate(text.insertion.x, text.insertion.y);
  toDrawing.rotateRadians(look.mtextRotation);
  place.finish(toDrawing, out);
}

void TextLayout::layOutText(const gw::cad::TextProps& text, const TextLook& look,
                            const StyleLook& style, const QColor& colour, EntityGraphics& out) {
  RunFormat base;
  base.height = text.height;
  base.widthFactor = text.widthFactor;
  base.obliqueDegrees = look.obliqueDegrees.value_or(style.obliqueDegrees);
  const std::vector<TextRun> runs = readTextLine(text.contents, base);
  // advance is the sum of the stretches' widths, used below to stretch an aligned or fitted text
  // and to shift a centred or right-justified one.
  const std::vector<Glyph> glyphs = stretchesOf(runs, style);
  double advance = 0.0;
  for (const Glyph& g : glyphs) advance += g.width;

  Placement place;
  // The line is placed from the origin on baseline 0; the transform below moves it into place.
  placeLine(glyphs, 0, glyphs.size(), 0.0, 0.0, text.height, style, colour, place);

  // Where the text's baseline starts, and how it is turned and stretched.
  QTransform toDrawing;
  gw::cad::Point3 anchor = text.insertion;
  double angle = text.rotation;
  double dx = 0.0, dy = 0.0, stretchX = 1.0, stretchY = 1.0;
  const bool twoPoints = look.horizontal == 3 || look.horizontal == 5;
  // With both points and a non-zero advance, the baseline runs from insertion to alignment point:
  // insertion (0,0), alignment point (6,8), advance 5 give a span of 10, an angle of about 53.13
  // degrees and stretchX 2.
  if (twoPoints && look.alignmentPoint && advance > 0.0) {
    const double ex = look.alignmentPoint->x - text.insertion.x;
    const double ey = look.alignmentPoint->y - text.insertion.y;
    const double span = std::hypot(ex, ey);
    if (span > 0.0) {
      angle = std::atan2(ey, ex);
      stretchX = span / advance;
      if (look.horizontal == 3) stretchY = stretchX;  // aligned: the height follows
    }
  } else if ((look.horizontal != 0 || look.vertical != 0) && look.alignmentPoint) {
    anchor = *look.alignmentPoint;
    if (look.horizontal == 1 || look.horizontal == 4) dx = -advance / 2.0;
    if (look.horizontal == 2) dx = -advance;
    if (look.vertical == 1) {
      const Face& face = fonts_.latin(style.faces);
      dy = face.metrics.descent() * text.height / face.unitPx;
    }
    if (look.vertical == 2 || (look.horizontal == 4 && look.vertical == 0)) dy = -text.height / 2.0;
    if (look.vertical == 3) dy = -text.height;
  }
  // Qt applies the last of these calls first: a point is shifted by (dx, dy), stretched, mirrored
  // for backward or upside-down text, turned by the angle and then moved to the anchor.
  toDrawing.translate(anchor.x, anchor.y);
  toDrawing.rotateRadians(angle);
  toDrawing.scale(look.backward ? -1.0 : 1.0, look.upsideDown ? -1.0 : 1.0);
  toDrawing.scale(stretchX, stretchY);
  toDrawing.translate(dx, dy);
  place.finish(toDrawing, out);
}

}  // namespace gw::programs::cad
