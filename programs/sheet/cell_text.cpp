#include "programs/sheet/cell_text.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "programs/sheet/core/grid_frame.h"
#include "standins/sheet/number_display.h"

namespace gw::sheetview {

namespace {

using sheet::VerticalPosition;

// Where a script run's baseline stands, in parts of its full font's pixel size.
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptDrop = 0.15;
constexpr int kTopPaddingPx = 1;
constexpr int kBottomPaddingPx = 2;

// One character of a cell's text with what it is drawn in.
struct Glyph {
  QChar ch;
  int piece = 0;
};

struct Piece {
  QFont font;      // as drawn
  QFont fullFont;  // at the run's full size: what the line's height and a script's shift follow
  int underline = 0;
  VerticalPosition position = VerticalPosition::Baseline;
};

int underlineOf(int code) {
  switch (code) {
    case sheet::kUnderlineSingle:
    case sheet::kUnderlineSingleAccounting:
      return 1;
    case sheet::kUnderlineDouble:
    case sheet::kUnderlineDoubleAccounting:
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

class TextSetter {
 public:
  TextSetter(const sheet::Worksheet& sheet, sheet::CellRef ref, double zoom) {
    const sheet::Cell& cell = sheet.cellOrBlank(ref);
    std::vector<sheet::RichTextPiece> pieces;
    if (cell.text()) {
      pieces = sheet.richText(ref);
    } else if (cell.hasValue()) {
      pieces.push_back({sheet.displayText(ref), cell.format.font});
    }
    for (const sheet::RichTextPiece& p : pieces) {
      Piece piece;
      piece.font = qtFont(p.font, zoom);
      sheet::Font full = p.font;
      full.position = VerticalPosition::Baseline;
      piece.fullFont = qtFont(full, zoom);
      piece.underline = underlineOf(p.font.underline);
      piece.position = p.font.position;
      const int index = static_cast<int>(pieces_.size());
      pieces_.push_back(piece);
      for (QChar c : QString::fromStdU16String(p.text)) glyphs_.push_back({c, index});
    }
    // A cell without text shows its font's line height all the same.
    emptyFont_ = qtFont(cell.format.font, zoom);
  }

  double advance(const Glyph& g) {
    return QFontMetricsF(pieces_[static_cast<std::size_t>(g.piece)].font).horizontalAdvance(g.ch);
  }

  double width() {
    double w = 0.0;
    for (const Glyph& g : glyphs_)
      if (g.ch != QLatin1Char('\n')) w += advance(g);
    return w;
  }

  // Replaces the text with "#" across `available` pixels.
  void hashes(double available) {
    if (pieces_.empty()) return;
    const double hash = QFontMetricsF(pieces_[0].font).horizontalAdvance(QLatin1Char('#'));
    const int n = hash > 0 ? std::max(1, static_cast<int>(available / hash)) : 1;
    glyphs_.assign(static_cast<std::size_t>(n), Glyph{QLatin1Char('#'), 0});
  }

  std::vector<Line> lines(bool wrap, double available) {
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
      const double w = advance(g);
      if (wrap && !line.glyphs.empty() && line.width + w > available && g.ch != QLatin1Char(' ')) {
        // Carry the glyphs after the last break over to a new line.
        // Without a place to break, a word too long for the line breaks where it must.
        const std::size_t cut = lastBreak > 0 ? lastBreak : line.glyphs.size();
        Line next;
        next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(cut),
                           line.glyphs.end());
        line.glyphs.resize(cut);
        out.push_back(std::move(next));
        lastBreak = 0;
      }
      Line& current = out.back();
      if (isWide(g.ch) && !current.glyphs.empty()) lastBreak = current.glyphs.size();
      current.glyphs.push_back(g);
      if (g.ch == QLatin1Char(' ') || isWide(g.ch)) lastBreak = current.glyphs.size();
      current.width = measure(current);
    }
    for (Line& line : out) {
      // Spaces at a wrapped line's end take no room.
      if (wrap)
        while (!line.glyphs.empty() && line.glyphs.back().ch == QLatin1Char(' '))
          line.glyphs.pop_back();
      line.width = measure(line);
      QFontMetricsF empty(emptyFont_);
      line.ascent = empty.ascent();
      line.descent = empty.descent();
      if (!line.glyphs.empty()) line.ascent = line.descent = 0.0;
      for (const Glyph& g : line.glyphs) {
        QFontMetricsF m(pieces_[static_cast<std::size_t>(g.piece)].fullFont);
        line.ascent = std::max(line.ascent, m.ascent());
        line.descent = std::max(line.descent, m.descent());
      }
    }
    return out;
  }

  // The runs of one line starting at x on the baseline y.
  void place(const Line& line, double x, double y, std::vector<PlacedRun>& out) {
    std::size_t i = 0;
    while (i < line.glyphs.size()) {
      const int piece = line.glyphs[i].piece;
      QString text;
      for (; i < line.glyphs.size() && line.glyphs[i].piece == piece; ++i)
        text += line.glyphs[i].ch;
      const Piece& p = pieces_[static_cast<std::size_t>(piece)];
      const double full = p.fullFont.pixelSize();
      double baseline = y;
      if (p.position == VerticalPosition::Superscript) baseline -= kSuperscriptRise * full;
      if (p.position == VerticalPosition::Subscript) baseline += kSubscriptDrop * full;
      const double w = QFontMetricsF(p.font).horizontalAdvance(text);
      out.push_back({text, p.font, QPointF(x, baseline), w, p.underline, p.position});
      x += w;
    }
  }

  bool empty() const { return glyphs_.empty(); }

 private:
  double measure(const Line& line) {
    double w = 0.0;
    for (const Glyph& g : line.glyphs) w += advance(g);
    return w;
  }

  std::vector<Piece> pieces_;
  std::vector<Glyph> glyphs_;
  QFont emptyFont_;
};

}  // namespace

QFont qtFont(const sheet::Font& font, double zoom) {
  QFont q(QString::fromStdU16String(font.name));
  double px = font.size * 96.0 / 72.0 * zoom;
  if (font.position != VerticalPosition::Baseline) px *= kScriptScale;
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  return q;
}

int textWidthPx(const sheet::Worksheet& sheet, const sheet::Cell&, sheet::CellRef ref,
                double zoom) {
  return static_cast<int>(std::ceil(TextSetter(sheet, ref, zoom).width()));
}

std::vector<PlacedRun> placeCellText(const sheet::Worksheet& sheet, sheet::CellRef ref,
                                     const QRect& cellRect, const TextPlacement& placement,
                                     double zoom) {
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
    setter.place(line, x, y, out);
    y += line.descent;
  }
  return out;
}

}  // namespace gw::sheetview
