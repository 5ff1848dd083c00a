/*
 * Collects an MTEXT's glyphs into paragraphs. readMTextGlyphs drives a ShownGlyphCollector as its
 * sink. The collector opens a new paragraph on each paragraph() call. It appends each character or
 * stack to the last paragraph, with its width and its run's format, so glyphs and widths stay
 * index for index.
 */
#include "standins/cad/file/mtext_shown_glyphs.h"

#include <string>

#include "platform/text.h"

namespace gw::cad::file {

namespace {

// Codes a TEXT string reads as the MTEXT does, so that they are written as they are.
bool keptAsWritten(std::u16string_view code) {
  return code.starts_with(u"%%") || code.starts_with(u"\\M");
}

class ShownGlyphCollector : public MTextGlyphSink {
 public:
  void paragraph() override { paragraphs_.emplace_back(); }

  void character(char32_t c, std::u16string_view code, const MTextGlyph& width,
                 const MTextRunFormat& format) override {
    ShownGlyph glyph;
    // A %% or \M code is copied as written and \~ becomes a plain space. Any other code becomes
    // its decoded character.
    if (keptAsWritten(code))
      glyph.text = code;
    else if (code == u"\\~")
      glyph.text = u" ";
    else
      appendCodePoint(glyph.text, c);
    add(std::move(glyph), width, format);
  }

  void stack(std::u16string_view upper, std::u16string_view lower, char16_t separator,
             const MTextGlyph& width, const MTextRunFormat& format) override {
    ShownStack stack;
    stack.upper = upper;
    stack.lower = lower;
    // A separator of 0 keeps the default '^', which LineWriter lays out flush left.
    if (separator != 0) stack.kind = separator;
    ShownGlyph glyph;
    glyph.stack = std::move(stack);
    add(std::move(glyph), width, format);
  }

  std::vector<ShownParagraph> take() { return std::move(paragraphs_); }

 private:
  void add(ShownGlyph glyph, const MTextGlyph& width, const MTextRunFormat& format) {
    glyph.height = format.height;
    glyph.widthFactor = format.widthFactor;
    glyph.align = format.align;
    glyph.underline = format.underline;
    glyph.overline = format.overline;
    // back() needs a paragraph opened by paragraph() before any glyph. The glyph and its width are
    // pushed together, so index i of each belongs to the same glyph.
    paragraphs_.back().glyphs.push_back(std::move(glyph));
    paragraphs_.back().widths.push_back(width);
  }

  std::vector<ShownParagraph> paragraphs_;
};

}  // namespace

std::vector<ShownParagraph> readShownGlyphs(std::u16string_view contents, double height) {
  ShownGlyphCollector collector;
  readMTextGlyphs(contents, height, collector);
  return collector.take();
}

}  // namespace gw::cad::file
