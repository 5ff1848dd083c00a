/*
 * Turns an MTEXT into TEXT pieces for a file without MTEXT. mtextAsTexts reads the glyphs with
 * their widths and formats, lays them into lines, and places the frame by the attachment point. It
 * then gives each line's glyph range to a LineWriter. LineWriter splits the range into runs of one
 * format and into stacks, and hands each to a shared PieceMaker. PieceMaker turns the MTEXT's own
 * coordinates into drawing points and appends the pieces to one output vector, in line order and
 * left to right.
 */
#include "standins/cad/file/mtext_as_texts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text.h"
#include "standins/cad/file/mtext_shown_glyphs.h"
#include "standins/cad/glyph_advance.h"
#include "standins/cad/mtext_layout.h"
#include "standins/cad/run_align.h"

namespace gw::cad::file {

namespace {

// A stack's parts stand this far (in its run's heights) above and below the run's middle, as
// the CAD program's window draws them.
constexpr double kStackGap = 0.1;

// Only spaces and tabs count as blank. An empty string counts as blank too.
bool isBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

// The width of a stack's part in the extent model.
double partWidth(std::u16string_view part, double height, double widthFactor) {
  double advance = 0.0;
  // Each code point's advance is scaled by the part's height and width factor. The width the
  // layout gave the whole stack is used only for centring.
  for (char32_t c : codePoints(part)) advance += advanceOf(c);
  return advance * height * widthFactor;
}

// Places pieces given in the MTEXT's own coordinates (x along its lines, y up, the insertion
// point at 0, 0) in the drawing.
class PieceMaker {
 public:
  // The maker keeps references to the MTEXT and the output vector, so both must outlive it, as
  // they do in mtextAsTexts. The cosine and sine are computed once for all pieces.
  PieceMaker(const TextProps& mtext, TextAlign align, std::vector<MTextPiece>& out)
      : mtext_(mtext),
        align_(align),
        cos_(std::cos(mtext.rotation)),
        sin_(std::sin(mtext.rotation)),
        out_(out) {}

  void add(std::u16string contents, double x, double baseline, double width, double height,
           double widthFactor) const {
    MTextPiece piece;
    piece.contents = std::move(contents);
    piece.start = at(x, baseline);
    piece.align = align_;
    // The alignment point moves half the width per step of align: left adds 0, centre adds
    // width/2, right adds width. For example, a centred piece 6 wide has its point at x + 3.
    piece.alignmentPoint = at(x + width * static_cast<int>(align_) / 2.0, baseline);
    piece.height = height;
    piece.widthFactor = widthFactor;
    piece.rotation = mtext_.rotation;
    out_.push_back(std::move(piece));
  }

 private:
  Point3 at(double x, double y) const {
    const Point3& o = mtext_.insertion;
    // Rotates (x, y) by the MTEXT's rotation and then shifts it to the insertion point; z stays
    // the insertion's. At a rotation of 90°, (2, 0) becomes insertion + (0, 2).
    return {o.x + x * cos_ - y * sin_, o.y + x * sin_ + y * cos_, o.z};
  }

  const TextProps& mtext_;
  TextAlign align_;
  double cos_;
  double sin_;
  std::vector<MTextPiece>& out_;
};

// Makes the pieces of one line, glyph by glyph from its left end.
class LineWriter {
 public:
  LineWriter(const ShownParagraph& paragraph, double baseHeight, const PieceMaker& maker)
      : paragraph_(paragraph), baseHeight_(baseHeight), maker_(maker) {}

  void write(std::size_t first, std::size_t last, double x, double baseline) {
    for (std::size_t i = first; i < last;) {
      const ShownGlyph& g = paragraph_.glyphs[i];
      // A stack is a single glyph with its own width and is never joined to a run.
      if (g.stack) {
        writeStack(g, x, baseline, paragraph_.widths[i].width);
        x += paragraph_.widths[i].width;
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < last && sameRun(g, paragraph_.glyphs[end])) ++end;
      x = writeRun(i, end, x, baseline);
      i = end;
    }
  }

 private:
  static bool sameRun(const ShownGlyph& a, const ShownGlyph& b) {
    return !b.stack && a.height == b.height && a.widthFactor == b.widthFactor && a.align == b.align;
  }

  // Glyphs [first, last) of one format as one TEXT, without the spaces at its ends; returns the
  // x after them.
  double writeRun(std::size_t first, std::size_t last, double x, double baseline) {
    const auto blank = [&](std::size_t i) { return isBlank(paragraph_.glyphs[i].text); };
    while (first < last && blank(first)) x += paragraph_.widths[first++].width;
    std::size_t inked = last;
    while (inked > first && blank(inked - 1)) --inked;
    double width = 0.0;
    std::u16string contents;
    bool underline = false;
    bool overline = false;
    for (std::size_t i = first; i < inked; ++i) {
      const ShownGlyph& g = paragraph_.glyphs[i];
      // %%u and %%o toggle, and both states start off. For example, plain a, underlined b, plain c
      // gives "a%%ub%%uc".
      if (g.underline != underline) contents += u"%%u";
      if (g.overline != overline) contents += u"%%o";
      underline = g.underline;
      overline = g.overline;
      contents += g.text;
      width += paragraph_.widths[i].width;
    }
    // A run of blanks only makes no piece but still advances x below.
    if (first < inked) {
      const ShownGlyph& g = paragraph_.glyphs[first];
      maker_.add(std::move(contents), x, baseline + runShift(g.align, baseHeight_, g.height), width,
                 g.height, g.widthFactor);
    }
    // Advances x from the first inked glyph through the trailing blanks, so the next run starts
    // where this one's full width ends.
    for (std::size_t i = first; i < last; ++i) x += paragraph_.widths[i].width;
    return x;
  }

  void writeStack(const ShownGlyph& g, double x, double baseline, double stackWidth) const {
    const ShownStack& stack = *g.stack;
    // Each part's height is the run's height times kStackHeightFactor, not the line's base height.
    const double part = g.height * kStackHeightFactor;
    // The middle is the run's baseline, shifted by its vertical alignment, plus half the run's
    // height.
    const double middle = baseline + runShift(g.align, baseHeight_, g.height) + g.height / 2.0;
    const double upper = middle + kStackGap * g.height;
    // The lower part's top sits one gap below the middle, so its baseline lies a part height lower
    // still. At height 1: upper is middle + 0.1, lower is middle − 0.1 − part.
    const double lower = middle - kStackGap * g.height - part;
    for (const auto& [text, partBaseline] :
         {std::pair{&stack.upper, upper}, {&stack.lower, lower}}) {
      if (isBlank(*text)) continue;
      const double width = partWidth(*text, part, g.widthFactor);
      // Tolerances stand flush left, fractions centred over each other.
      const double partX = stack.kind == u'^' ? x : x + (stackWidth - width) / 2.0;
      std::u16string contents;
      // Each part is its own TEXT, so the stack's underline or overline is switched on at the
      // part's start.
      if (g.underline) contents += u"%%u";
      if (g.overline) contents += u"%%o";
      contents += *text;
      maker_.add(std::move(contents), partX, partBaseline, width, part, g.widthFactor);
    }
  }

  const ShownParagraph& paragraph_;
  double baseHeight_;
  const PieceMaker& maker_;
};

}  // namespace

std::vector<MTextPiece> mtextAsTexts(const TextProps& mtext) {
  // Rejected before the attachment is used to pick a column and row.
  if (mtext.attachment < 1 || mtext.attachment > 9)
    throw std::invalid_argument("an MTEXT attachment point runs from 1 to 9");
  const double h = mtext.height;
  const std::vector<ShownParagraph> paragraphs = readShownGlyphs(mtext.contents, h);
  std::vector<MTextParagraph> widths;
  widths.reserve(paragraphs.size());
  for (const ShownParagraph& p : paragraphs) widths.push_back(p.widths);
  const std::vector<MTextLine> lines = layOutMTextLines(widths, mtext.referenceWidth);

  // The frame and its lines, as the extent model places them (text_extents.h).
  const double pitch = kMTextLinePitch * h * mtext.lineSpacing;
  // The frame is the first line's height plus one pitch for each further line. For example, 3
  // lines at height 2.5 with a pitch of 4 give 2.5 + 8 = 10.5.
  const double frameHeight = h + static_cast<double>(lines.size() - 1) * pitch;
  double widest = 0.0;
  for (const MTextLine& line : lines) widest = std::max(widest, line.width);
  // A reference width above 0 fixes the frame's width; otherwise the widest line sets it.
  const double frameWidth = mtext.referenceWidth > 0.0 ? mtext.referenceWidth : widest;
  // Attachments run row by row. Column 0/1/2 is left/centre/right and row 0/1/2 is
  // top/middle/bottom. For example, attachment 5 gives column 1 and row 1, so left = −frameWidth/2
  // and top = frameHeight/2.
  const int column = (mtext.attachment - 1) % 3;
  const int row = (mtext.attachment - 1) / 3;
  const double left = -column * frameWidth / 2.0;
  const double top = row * frameHeight / 2.0;

  std::vector<MTextPiece> pieces;
  // Casting the column to TextAlign makes a piece's alignment match its line's horizontal
  // placement.
  const PieceMaker maker(mtext, static_cast<TextAlign>(column), pieces);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const MTextLine& line = lines[k];
    // For example, with frame width 10, line width 6 and column 2: left = −10 and x = −10 + 2·4/2
    // = −6, so the line ends at the insertion point.
    const double x = left + column * (frameWidth - line.width) / 2.0;
    // The first baseline lies one height below the frame's top, and each later line one pitch
    // lower.
    const double baseline = top - h - static_cast<double>(k) * pitch;
    LineWriter(paragraphs[line.paragraph], h, maker).write(line.first, line.last, x, baseline);
  }
  return pieces;
}

}  // namespace gw::cad::file
