#include "programs/sheet/cell_text.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "programs/sheet/core/grid_frame.h"
#include "standins/sheet/number_display.h"

namespace gw::programs::sheet {

namespace {

using gw::sheet::VerticalPosition;

// Where a script run's baseline stands, in parts of its full font's pixel size.
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptDrop = 0.15;
constexpr int kTopPaddingPx = 1;
constexpr int kBottomPaddingPx = 2;

// One character of a cell's text with what it is drawn in and how far it moves the pen.
struct Glyph {
  QChar ch;
  int piece = 0;
  double advance = 0.0;
};

struct Piece {
  QFont font;      // as drawn
  QFont fullFont;  // at the run's full size: what the line's height and a script's shift follow
  int underline = 0;
  VerticalPosition position = VerticalPosition::Baseline;
  double ascent = 0.0, descent = 0.0;  // of fullFont
};

int underlineOf(int code) {
  switch (code) {
    case xlUnderlineStyleSingle:
    case xlUnderlineStyleSingleAccounting:
      return 1;
    case xlUnderlineStyleDouble:
    case xlUnderlineStyleDoubleAccounting:
      return 2;
    default:
      return 0;
  }
}

// A line may break after a space, and before or after a CJK character.
bool isWide(QChar c) {
  return c.unicode() >= 0x2E80;
}

struct Line {
  std::vector<Glyph> glyphs;
  double width = 0.0;
  double ascent = 0.0, descent = 0.0;
};

double widthOf(std::vector<Glyph>::const_iterator from, std::vector<Glyph>::const_iterator to) {
  double w = 0.0;
  for (; from != to; ++from) w += from->advance;
  return w;
}

// The advances of the characters of one font, each character measured once: a cell's text may
// hold tens of thousands of characters from a handful of different ones.
class AdvanceCache {
 public:
  explicit AdvanceCache(const QFont& font) : metrics_(font) {}
  double operator()(QChar c) {
    const auto [at, added] = advances_.try_emplace(c.unicode(), 0.0);
    if (added) at->second = metrics_.horizontalAdvance(c);
    return at->second;
  }

 private:
  QFontMetricsF metrics_;
  std::unordered_map<char16_t, double> advances_;
};

// Lays a cell's text out: every character is measured once, when the text is read, and the
// line breaking adds up those measures, so that a text of tens of thousands of characters
// costs time in proportion to its length.
class TextSetter {
 public:
  TextSetter(const gw::sheet::Worksheet& sheet, gw::sheet::CellRef ref, double zoom) {
    const gw::sheet::Cell& cell = sheet.cellOrBlank(ref);
    std::vector<gw::sheet::RichTextPiece> pieces;
    if (cell.text()) {
      pieces = sheet.richText(ref);
    } else if (cell.hasValue()) {
      pieces.push_back({sheet.displayText(ref), cell.format.font});
    }
    for (const gw::sheet::RichTextPiece& p : pieces) {
      Piece piece;
      piece.font = qtFont(p.font, zoom);
      gw::sheet::Font full = p.font;
      full.position = VerticalPosition::Baseline;
      piece.fullFont = qtFont(full, zoom);
      const QFontMetricsF fullMetrics(piece.fullFont);
      piece.ascent = fullMetrics.ascent();
      piece.descent = fullMetrics.descent();
      piece.underline = underlineOf(p.font.underline);
      piece.position = p.font.position;
      const int index = static_cast<int>(pieces_.size());
      pieces_.push_back(piece);
      AdvanceCache advance(piece.font);
      glyphs_.reserve(glyphs_.size() + p.text.size());
      for (char16_t c : p.text)
        glyphs_.push_back({QChar(c), index, c == u'\n' ? 0.0 : advance(QChar(c))});
    }
    // A cell without text shows its font's line height all the same.
    const QFontMetricsF empty(qtFont(cell.format.font, zoom));
    emptyAscent_ = empty.ascent();
    emptyDescent_ = empty.descent();
    width_ = widthOf(glyphs_.begin(), glyphs_.end());
  }

  double width() const { return width_; }

  // Replaces the text with "#" across `available` pixels.
  void hashes(double available) {
    if (pieces_.empty()) return;
    const double hash = QFontMetricsF(pieces_[0].font).horizontalAdvance(QLatin1Char('#'));
    const int n = hash > 0 ? std::max(1, static_cast<int>(available / hash)) : 1;
    glyphs_.assign(static_cast<std::size_t>(n), Glyph{QLatin1Char('#'), 0, hash});
    width_ = n * hash;
  }

  std::vector<Line> lines(bool wrap, double available) const {
    std::vector<Line> out(1);
    std::size_t lastBreak = 0;  // glyphs of the current line before it may go to the next
    for (const Glyph& g : glyphs_) {
      if (g.ch == QLatin1Char('\n')) {
        if (wrap) {
          out.emplace_back();
          lastBreak = 0;
        }
        continue;
      }
      Line& line = out.back();
      if (wrap && !line.glyphs.empty() && line.width + g.advance > available &&
          g.ch != QLatin1Char(' ')) {
        // Carry the glyphs after the last break over to a new line.
        // Without a place to break, a word too long for the line breaks where it must.
        const std::size_t cut = lastBreak > 0 ? lastBreak : line.glyphs.size();
        Line next;
        next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(cut),
                           line.glyphs.end());
        next.width = widthOf(next.glyphs.begin(), next.glyphs.end());
        line.glyphs.resize(cut);
        line.width = widthOf(line.glyphs.begin(), line.glyphs.end());
        out.push_back(std::move(next));
        lastBreak = 0;
      }
      Line& current = out.back();
      if (isWide(g.ch) && !current.glyphs.empty()) lastBreak = current.glyphs.size();
      current.glyphs.push_back(g);
      current.width += g.advance;
      if (g.ch == QLatin1Char(' ') || isWide(g.ch)) lastBreak = current.glyphs.size();
    }
    for (Line& line : out) {
      // Spaces at a wrapped line's end take no room.
      if (wrap)
        while (!line.glyphs.empty() && line.glyphs.back().ch == QLatin1Char(' '))
          line.glyphs.pop_back();
      line.width = widthOf(line.glyphs.begin(), line.glyphs.end());
      line.ascent = emptyAscent_;
      line.descent = emptyDescent_;
      if (!line.glyphs.empty()) line.ascent = line.descent = 0.0;
      int lastPiece = -1;
      for (const Glyph& g : line.glyphs) {
        if (g.piece == lastPiece) continue;
        lastPiece = g.piece;
        const Piece& p = pieces_[static_cast<std::size_t>(g.piece)];
        line.ascent = std::max(line.ascent, p.ascent);
        line.descent = std::max(line.descent, p.descent);
      }
    }
    return out;
  }

  // The runs of one line starting at x on the baseline y. Only the glyphs that reach near
  // [shownLeft, shownRight] are placed (the rest is clipped away when drawn); a line wholly
  // near that stretch is placed as it is. A line cut only at its start keeps its end where it
  // was (a right-aligned text spreading left ends at its cell's edge).
  void place(const Line& line, double x, double y, double shownLeft, double shownRight,
             std::vector<PlacedRun>& out) const {
    const std::size_t first = out.size();
    const double lineEnd = x + line.width;
    std::size_t i = 0, end = line.glyphs.size();
    // Glyphs may reach a little past their advance (italics, overhangs): an em more is kept,
    // and a text that reaches less than the shown width past it is placed whole, as is.
    const double margin = line.ascent + line.descent + (shownRight - shownLeft);
    if (x < shownLeft - margin || lineEnd > shownRight + margin) {
      while (i < end && x + line.glyphs[i].advance < shownLeft - margin)
        x += line.glyphs[i++].advance;
      double right = x;
      std::size_t last = i;
      while (last < end && right <= shownRight + margin) right += line.glyphs[last++].advance;
      end = last;
    }
    const bool cutAtStartOnly = i > 0 && end == line.glyphs.size();
    while (i < end) {
      const int piece = line.glyphs[i].piece;
      QString text;
      for (; i < end && line.glyphs[i].piece == piece; ++i) text += line.glyphs[i].ch;
      const Piece& p = pieces_[static_cast<std::size_t>(piece)];
      const double full = p.fullFont.pixelSize();
      double baseline = y;
      if (p.position == VerticalPosition::Superscript) baseline -= kSuperscriptRise * full;
      if (p.position == VerticalPosition::Subscript) baseline += kSubscriptDrop * full;
      const double w = QFontMetricsF(p.font).horizontalAdvance(text);
      out.push_back({text, p.font, QPointF(x, baseline), w, p.underline, p.position});
      x += w;
    }
    if (cutAtStartOnly)
      for (std::size_t k = first; k < out.size(); ++k) out[k].origin.rx() += lineEnd - x;
  }

  bool empty() const { return glyphs_.empty(); }

 private:
  std::vector<Piece> pieces_;
  std::vector<Glyph> glyphs_;
  double width_ = 0.0;
  double emptyAscent_ = 0.0, emptyDescent_ = 0.0;
};

}  // namespace

QFont qtFont(const gw::sheet::Font& font, double zoom) {
  QFont q(QString::fromStdU16String(font.name));
  double px = font.size * 96.0 / 72.0 * zoom;
  if (font.position != VerticalPosition::Baseline) px *= kScriptScale;
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  return q;
}

int textWidthPx(const gw::sheet::Worksheet& sheet, const gw::sheet::Cell&, gw::sheet::CellRef ref,
                double zoom) {
  return static_cast<int>(std::ceil(TextSetter(sheet, ref, zoom).width()));
}

std::vector<PlacedRun> placeCellText(const gw::sheet::Worksheet& sheet, gw::sheet::CellRef ref,
                                     const QRect& cellRect, const TextPlacement& placement,
                                     double zoom, const QRect& shown) {
  std::vector<PlacedRun> out;
  TextSetter setter(sheet, ref, zoom);
  if (setter.empty()) return out;
  const double available = cellRect.width() - 2.0 * kTextPaddingPx;
  if (placement.isNumber && setter.width() > available) setter.hashes(available);
  const std::vector<Line> lines = setter.lines(placement.wrap, available);

  double height = 0.0;
  for (const Line& l : lines) height += l.ascent + l.descent;
  double y = 0.0;
  switch (placement.vertical) {
    case Vertical::Top:
      y = cellRect.top() + kTopPaddingPx;
      break;
    case Vertical::Centre:
      y = cellRect.top() + (cellRect.height() - height) / 2.0;
      break;
    case Vertical::Bottom:
      y = cellRect.top() + cellRect.height() - kBottomPaddingPx - height;
      break;
  }
  for (const Line& line : lines) {
    double x = 0.0;
    switch (placement.horizontal) {
      case Horizontal::Left:
        x = cellRect.left() + kTextPaddingPx;
        break;
      case Horizontal::Centre:
        x = cellRect.left() + (cellRect.width() - line.width) / 2.0;
        break;
      case Horizontal::Right:
        x = cellRect.left() + cellRect.width() - kTextPaddingPx - line.width;
        break;
    }
    y += line.ascent;
    // A line wholly above or below what is shown places nothing.
    if (y + line.descent >= shown.top() && y - line.ascent <= shown.bottom() + 1)
      setter.place(line, x, y, shown.left(), shown.right() + 1, out);
    y += line.descent;
  }
  return out;
}

}  // namespace gw::programs::sheet
