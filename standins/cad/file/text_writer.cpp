// Changes of TEXT and MTEXT: contents (MTEXT over its 3 pieces and 1), placement, height,
// TEXT's width factor, the rotation, MTEXT's reference width, attachment and line spacing.
#include <cmath>
#include <numbers>

#include "platform/automation_error.h"
#include "standins/cad/dxf/mtext_contents.h"
#include "standins/cad/file/entity_writer.h"
#include "standins/cad/file/tag_edits.h"
#include "standins/cad/file/text_alignment.h"

namespace gw::cad::file {

namespace {

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

TextJustification justificationOf(const dxf::Record& main) {
  auto integer = [&](int code) {
    const dxf::Tag* t = main.find(code);
    return t ? t->toInteger().value_or(0) : 0;
  };
  return {integer(72), integer(73)};
}

// A point's tags, only the coordinates that changed; `after` places missing ones.
void writePoint(dxf::Record& main, int xCode, Point3 p, Point3 was,
                std::initializer_list<int> after) {
  if (p.x != was.x) putNumber(main, xCode, p.x, after);
  if (p.y != was.y) putNumber(main, xCode + 10, p.y, {xCode});
  if (p.z != was.z) putNumber(main, xCode + 20, p.z, {xCode + 10});
}

// MTEXT contents: the old 3 and 1 tags make way for the new pieces, where the first was.
void writeMTextContents(const dxf::Document& document, dxf::Record& main,
                        std::u16string_view contents) {
  const std::u16string text = dxf::mtextWithParagraphs(contents);
  std::vector<dxf::Tag> pieces;
  std::vector<std::u16string_view> chunks = dxf::splitMTextChunks(text);
  for (std::size_t i = 0; i < chunks.size(); ++i)
    pieces.emplace_back(i + 1 < chunks.size() ? 3 : 1, document.encode(chunks[i]));

  std::vector<std::size_t> old = ownPositions(main, {3, 1});
  std::size_t at = old.empty() ? ownEnd(main) : old.front();
  for (std::size_t i = old.size(); i-- > 0;)
    main.tags.erase(main.tags.begin() + static_cast<std::ptrdiff_t>(old[i]));
  main.tags.insert(main.tags.begin() + static_cast<std::ptrdiff_t>(at), pieces.begin(),
                   pieces.end());
}

}  // namespace

void writeTextChange(const dxf::Document& document, dxf::Record& main, const Entity& before,
                     const Entity& after) {
  const TextProps& t = after.text;
  const TextProps& was = before.text;
  if (t.contents != was.contents) {
    putBytes(main, 1, document.encode(t.contents), {40});
  }
  if (t.height != was.height) putNumber(main, 40, t.height, {30, 20});
  if (t.rotation != was.rotation) putNumber(main, 50, degrees(t.rotation), {1});
  if (t.widthFactor != was.widthFactor) putNumber(main, 41, t.widthFactor, {50, 1});

  const TextJustification j = justificationOf(main);
  writePoint(main, 10, t.insertion, was.insertion, {});
  if (j.byAlignmentPoint()) {
    // The alignment point places a justified text; it follows what the drawing shows.
    const bool moved = t.insertion != was.insertion || t.contents != was.contents ||
                       t.height != was.height || t.widthFactor != was.widthFactor ||
                       t.rotation != was.rotation;
    if (moved) writePoint(main, 11, alignmentPointOf(t, j), alignmentPointOf(was, j), {72, 7, 41});
  } else if (j.spansTwoPoints() && t.insertion != was.insertion) {
    const dxf::Tag* x = main.find(11);
    const dxf::Tag* y = main.find(21);
    if (x && y && x->toDouble() && y->toDouble()) {
      const Point3 end{*x->toDouble(), *y->toDouble(), 0.0};
      writePoint(
          main, 11,
          {end.x + t.insertion.x - was.insertion.x, end.y + t.insertion.y - was.insertion.y, 0.0},
          end, {});
    }
  }
}

void writeMTextChange(const dxf::Document& document, dxf::Record& main, const Entity& before,
                      const Entity& after) {
  const TextProps& t = after.text;
  const TextProps& was = before.text;
  if (t.contents != was.contents) writeMTextContents(document, main, t.contents);
  writePoint(main, 10, t.insertion, was.insertion, {});
  if (t.height != was.height) putNumber(main, 40, t.height, {30, 20});
  if (t.referenceWidth != was.referenceWidth) putNumber(main, 41, t.referenceWidth, {40});
  if (t.attachment != was.attachment) putInteger(main, 71, t.attachment, {41, 40});
  if (t.lineSpacing != was.lineSpacing) putNumber(main, 44, t.lineSpacing, {73, 7});
  if (t.rotation != was.rotation) {
    // A direction vector, where the record has one, wins over the angle when read: both follow.
    if (main.find(11) != nullptr) {
      putNumber(main, 11, std::cos(t.rotation), {});
      putNumber(main, 21, std::sin(t.rotation), {11});
    }
    putNumber(main, 50, degrees(t.rotation), {31, 21, 7, 1});
  }
}

}  // namespace gw::cad::file
