// What the view shows of a drawing, in structure: where strokes and texts stand, how large, in
// which colour and face; and how it pans and zooms.
#include <QFontInfo>
#include <QWheelEvent>
#include <cmath>
#include <fstream>
#include <set>

#include "platform/cad_palette.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/entity_builder.h"
#include "standins/cad/dxf/new_drawing.h"
#include "window_fixture.h"

namespace gw::programs::cad::testing {
namespace {

// Gives the colour a CAD colour number should show as, taken from the palette, so that stroke and
// text colours can be compared with it. Only numbers the palette has an entry for are passed.
QColor indexed(int number) {
  const RgbColour rgb = cadIndexColour(number).value();
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// Reads one element of a path back as a point. For the two-element line paths checked here,
// element 0 is the start (move-to) and element 1 is the end (line-to).
QPointF elementAt(const QPainterPath& path, int i) {
  const QPainterPath::Element e = path.elementAt(i);
  return {e.x, e.y};
}

// The text pieces of an entity whose characters are `text`.
const PlacedText* piece(const EntityGraphics& g, const QString& text) {
  // Returns the first piece of this entity whose characters match `text` exactly. A text split
  // over several pieces is found only by the characters of one whole piece. The result is null
  // when no piece matches.
  for (const PlacedText& t : g.texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Adds two helpers to the window fixture: one opens the kinds fixture, the other searches every
// entity's graphics for a text piece.
class ViewTest : public WindowTest {
 protected:
  // An ASSERT inside a void helper returns only from the helper, so a test that calls it goes on
  // afterwards. The window's collected error messages are printed to show why the open failed.
  void openKinds() {
    ASSERT_TRUE(window->openFile(QStringLiteral(GW_FIXTURES_DIR "/kinds.dxf")))
        << errors.join("\n").toStdString();
  }
  // The pieces of all entities, for texts that are split over several entities.
  const PlacedText* anyPiece(const QString& text) {
    // Entity ids run from 0 to the drawing's size, so the entities are scanned in id order and the
    // first matching piece wins. The result is null when no entity has a piece with exactly these
    // characters.
    const std::size_t n = window->drawing()->application()->drawing().size();
    for (gw::cad::EntityId id = 0; id < n; ++id)
      if (const PlacedText* t = piece(view->graphics(id), text)) return t;
    return nullptr;
  }
};

TEST_F(ViewTest, TheTableBordersStandWhereThePolylinesSay) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  // The shot is of the whole window. A point in the view's own coordinates therefore needs the
  // view's offset inside the window added before it can index this image.
  const QImage shot = screenshot(QStringLiteral("materials-table"));
  const gw::cad::Drawing& drawing = window->drawing()->application()->drawing();
  int polylines = 0, wide = 0;
  for (gw::cad::EntityId id = 0; id < drawing.size(); ++id) {
    const gw::cad::Entity& e = drawing.entity(id);
    if (!e.isPolyline()) continue;
    ++polylines;
    const EntityGraphics& g = view->graphics(id);
    // Each polyline of the table must give exactly one stroke whose path is a single segment, so
    // its two ends can be compared with the entity's first two vertices.
    ASSERT_EQ(g.strokes.size(), 1u) << id;
    const Stroke& s = g.strokes[0];
    ASSERT_EQ(s.path.elementCount(), 2);
    EXPECT_EQ(elementAt(s.path, 0), QPointF(e.vertices[0].at.x, e.vertices[0].at.y));
    EXPECT_EQ(elementAt(s.path, 1), QPointF(e.vertices[1].at.x, e.vertices[1].at.y));
    EXPECT_DOUBLE_EQ(s.width, e.vertices[0].startWidth);
    // A by-layer polyline is expected in colour number 7; any other polyline in its own colour
    // number.
    EXPECT_EQ(s.colour, indexed(e.color == gw::cad::kColorByLayer ? 7 : e.color));
    // The table was made with border widths 0, 0.35 and 0.7, so at least one stroke must be wider
    // than zero.
    wide += s.width > 0.0 ? 1 : 0;
    // The middle of the line is lit on screen.
    const QPointF middle = view->toScreen((elementAt(s.path, 0) + elementAt(s.path, 1)) / 2) +
                           view->mapTo(window.get(), QPoint(0, 0));
    EXPECT_NE(shot.pixelColor(middle.toPoint()), kBackground) << "polyline " << id;
  }
  EXPECT_EQ(polylines, 14);
  EXPECT_GT(wide, 0) << "border widths are drawn";

  // Texts stand in their cells by their attachment: the title centred on its insertion point,
  // the quantities flush right against theirs.
  for (gw::cad::EntityId id = 0; id < drawing.size(); ++id) {
    const gw::cad::Entity& e = drawing.entity(id);
    if (e.kind != gw::cad::EntityKind::MText) continue;
    const std::vector<PlacedText>& texts = view->graphics(id).texts;
    ASSERT_FALSE(texts.empty());
    // The left edge is the first piece's origin and the right edge is the last piece's origin plus
    // its advance, so a text of several pieces is measured end to end.
    const double left = texts.front().origin.x();
    const double right = texts.back().origin.x() + texts.back().advance;
    if (e.text.contents == u"材料表") {
      // For a centred attachment the middle of the ink is the insertion point. For example, left
      // 40 and right 60 give 50.
      EXPECT_NEAR((left + right) / 2, e.text.insertion.x, 1e-9);
    } else if (e.text.contents == u"12.00") {
      EXPECT_NEAR(right, e.text.insertion.x, 1e-9);
    }
  }
  // The whole table is in view.
  EXPECT_TRUE(QRectF(view->rect()).contains(view->worldToScreen().mapRect(view->extents())));
}

TEST_F(ViewTest, StackedScriptsAreSmallerAndShiftedFromTheirBaseUnderlinesUnderTheirText) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  view->zoomTo(QRectF(QPointF(0, 20), QPointF(135, 65)));
  screenshot(QStringLiteral("materials-scripts"));
  // 10 m² : the 2 stands smaller, above the base's baseline, reaching above its capitals.
  const PlacedText* m = anyPiece(QStringLiteral("10 m"));
  const PlacedText* squared = nullptr;
  const PlacedText* h = anyPiece(QStringLiteral("H"));
  const PlacedText* o = anyPiece(QStringLiteral("O"));
  ASSERT_TRUE(m && h && o);
  const std::size_t n = window->drawing()->application()->drawing().size();
  std::vector<const PlacedText*> twos;
  for (gw::cad::EntityId id = 0; id < n; ++id)
    for (const PlacedText& t : view->graphics(id).texts)
      if (t.text == QStringLiteral("2")) twos.push_back(&t);
  ASSERT_EQ(twos.size(), 2u);
  // Of the two "2" pieces, the one whose baseline is nearer H's baseline is taken as the subscript
  // of H₂O, and the other as the exponent of m². For example, with H at y 10, a 2 at 9.8 is nearer
  // than one at 21.
  const PlacedText* subscript =
      std::abs(twos[0]->origin.y() - h->origin.y()) < std::abs(twos[1]->origin.y() - h->origin.y())
          ? twos[0]
          : twos[1];
  squared = subscript == twos[0] ? twos[1] : twos[0];

  // The exponent's height is under 0.6 of the base's, its baseline lies above 40% of the base
  // height, its top rises past the base's top, and it starts right where the m's advance ends.
  EXPECT_LT(squared->height, 0.6 * m->height);
  EXPECT_GT(squared->origin.y(), m->origin.y() + 0.4 * m->height);
  EXPECT_GT(squared->origin.y() + squared->height, m->origin.y() + m->height);
  EXPECT_NEAR(squared->origin.x(), m->origin.x() + m->advance, 1e-9) << "right after the m";

  // The subscript is smaller, its baseline lies no higher than a tenth of H's height above H's
  // baseline, and its top stays under half of H. The O follows directly after it.
  EXPECT_LT(subscript->height, 0.6 * h->height);
  EXPECT_LT(subscript->origin.y(), h->origin.y() + 0.1 * h->height);
  EXPECT_LT(subscript->origin.y() + subscript->height, h->origin.y() + 0.5 * h->height);
  EXPECT_NEAR(subscript->origin.x(), h->origin.x() + h->advance, 1e-9);
  EXPECT_NEAR(o->origin.x(), subscript->origin.x() + subscript->advance, 1e-9);

  // 备注：现场复核 with the last four characters underlined.
  const PlacedText* underlined = anyPiece(QStringLiteral("现场复核"));
  ASSERT_TRUE(underlined);
  EXPECT_TRUE(underlined->underline);
  bool found = false;
  // Searches all strokes for a horizontal line (a bounding box of zero height) spanning exactly
  // the underlined piece from left to right.
  for (gw::cad::EntityId id = 0; id < n; ++id) {
    for (const Stroke& s : view->graphics(id).strokes) {
      const QRectF line = s.path.boundingRect();
      if (line.height() == 0.0 && std::abs(line.left() - underlined->origin.x()) < 1e-9 &&
          std::abs(line.right() - (underlined->origin.x() + underlined->advance)) < 1e-9) {
        // The underline must lie below the baseline, but less than half a text height under it.
        EXPECT_LT(line.top(), underlined->origin.y());
        EXPECT_GT(line.top(), underlined->origin.y() - 0.5 * underlined->height);
        found = true;
      }
    }
  }
  EXPECT_TRUE(found) << "an underline under 现场复核";
  // The text before the underline group is a piece of its own without the underline flag.
  EXPECT_FALSE(anyPiece(QStringLiteral("备注："))->underline);
}

TEST_F(ViewTest, ChineseTextsUseTheFaceTheirStyleNames) {
  openKinds();
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  const PlacedText* title = anyPiece(QStringLiteral("材料表"));
  ASSERT_TRUE(title);
  // QFontInfo reports the family that was actually matched, not the one requested, so this checks
  // the face that will be drawn.
  EXPECT_EQ(QFontInfo(title->font).family(), QStringLiteral("AR PL UMing CN")) << "gbcbig.shx";
  // Capitals and ideographs of one height stand equally tall.
  const PlacedText* digits = anyPiece(QStringLiteral("12.00"));
  ASSERT_TRUE(digits);
  // Ideographs and digits written at the same height must come out with equal heights.
  EXPECT_NEAR(title->height, digits->height, 1e-9);

  openKinds();
  // Entities 12 and 13 of the kinds fixture each have to come out as a single piece.
  const EntityGraphics& plain = view->graphics(12);
  const EntityGraphics& bigFont = view->graphics(13);
  ASSERT_EQ(plain.texts.size(), 1u);
  ASSERT_EQ(bigFont.texts.size(), 1u);
  EXPECT_EQ(QFontInfo(plain.texts[0].font).family(), QStringLiteral("WenQuanYi Zen Hei"))
      << "a style without a Chinese font still shows Chinese";
  EXPECT_EQ(QFontInfo(bigFont.texts[0].font).family(), QStringLiteral("AR PL UMing CN"));
}

TEST_F(ViewTest, ColoursLayersAndOtherKinds) {
  openKinds();
  screenshot(QStringLiteral("kinds"));
  // at() throws when there is no stroke, so the test fails instead of reading past the end.
  EXPECT_EQ(view->graphics(0).strokes.at(0).colour, indexed(1)) << "its own colour";
  EXPECT_EQ(view->graphics(1).strokes.at(0).colour, indexed(3)) << "by layer";
  // Entities on a layer that is off or frozen produce no graphics at all.
  EXPECT_TRUE(view->graphics(2).empty()) << "layer off";
  EXPECT_TRUE(view->graphics(3).empty()) << "layer frozen";

  // Bounds of 17 to 23 across and a top of -3 fit a circle with centre (20, 0) and radius 3.
  const QRectF circle = view->graphics(4).bounds;
  EXPECT_NEAR(circle.left(), 17.0, 1e-6);
  EXPECT_NEAR(circle.right(), 23.0, 1e-6);
  EXPECT_NEAR(circle.top(), -3.0, 1e-6);
  // A quarter arc from 0° to 90° reaches from the centre's x to x + r and from the centre's y to y
  // + r. So left 30 and top 0 are the centre, and bottom 3 is the centre plus the radius.
  const QRectF arc = view->graphics(5).bounds;  // the quarter from 0° to 90°
  EXPECT_NEAR(arc.left(), 30.0, 1e-6);
  EXPECT_NEAR(arc.top(), 0.0, 1e-6);
  EXPECT_NEAR(arc.bottom(), 3.0, 1e-6);
  EXPECT_EQ(view->graphics(6).dots.size(), 1u);
  EXPECT_EQ(view->graphics(7).fills.size(), 1u) << "a solid is filled";
  // The bounds are 8 by 4: the major axis lies along x and the minor axis along y.
  EXPECT_NEAR(view->graphics(8).bounds.width(), 8.0, 1e-6) << "the ellipse's major axis";
  EXPECT_NEAR(view->graphics(8).bounds.height(), 4.0, 1e-6);
  const EntityGraphics& widening = view->graphics(9);
  ASSERT_EQ(widening.fills.size(), 1u) << "the segment from width 0 to 1";
  ASSERT_EQ(widening.strokes.size(), 1u) << "the segment without width";
  // The widening segment is filled as an area whose bounds are 1 unit tall, the larger of its two
  // widths.
  EXPECT_NEAR(widening.fills[0].area.boundingRect().height(), 1.0, 1e-9);

  EXPECT_TRUE(view->graphics(16).empty()) << "hatches are not drawn yet";
  EXPECT_TRUE(view->graphics(17).empty()) << "block references are not drawn yet";
  const EntityGraphics& red = view->graphics(15);
  // The colour code inside the braces splits the entity into two pieces. The first is colour 1;
  // the second, outside the group, falls back to colour 7.
  ASSERT_EQ(red.texts.size(), 2u);
  EXPECT_EQ(red.texts[0].colour, indexed(1)) << "\\C1; inside the group";
  EXPECT_EQ(red.texts[1].colour, indexed(7));
}

TEST_F(ViewTest, TextsStandByJustificationRotationAndAttachment) {
  openKinds();
  const PlacedText& centred = view->graphics(10).texts.at(0);
  // The origin plus half the advance lands on x 20, so the text is centred on its alignment point,
  // with its baseline at y 10 and height 2.5.
  EXPECT_NEAR(centred.origin.x() + centred.advance / 2.0, 20.0, 1e-9);
  EXPECT_NEAR(centred.origin.y(), 10.0, 1e-9);
  EXPECT_NEAR(centred.height, 2.5, 1e-9);

  const PlacedText& up = view->graphics(11).texts.at(0);
  // toWorld maps the piece's own coordinates into the drawing. The difference between the images
  // of (100, 0) and (0, 0) is the baseline's direction, and x 0 with y above 0 means a turn of 90°
  // anticlockwise.
  const QPointF along = up.toWorld.map(QPointF(100, 0)) - up.toWorld.map(QPointF(0, 0));
  EXPECT_NEAR(along.x(), 0.0, 1e-9) << "turned by 90°: the baseline runs up";
  EXPECT_GT(along.y(), 0.0);

  const PlacedText& turned = view->graphics(18).texts.at(0);
  const QPointF turnedAlong =
      turned.toWorld.map(QPointF(100, 0)) - turned.toWorld.map(QPointF(0, 0));
  EXPECT_NEAR(turnedAlong.x(), 0.0, 1e-9) << "an MTEXT turned by 90°";
  EXPECT_GT(turnedAlong.y(), 0.0);
  // With the baseline running up, "below" the first line points towards +x in the world, so the
  // baseline stands 2 units right of insertion x 100.
  EXPECT_NEAR(turned.origin.x(), 100.0 + 2.0, 1e-9) << "its first line hangs from the insertion";

  const PlacedText& fitted = view->graphics(19).texts.at(0);
  EXPECT_NEAR(fitted.origin.x(), 100.0, 1e-9);
  // Fitted between two points 20 units apart, the text is stretched only along its baseline; its
  // height stays 2.5.
  EXPECT_NEAR(fitted.advance, 20.0, 1e-9) << "stretched between its two points";
  EXPECT_NEAR(fitted.height, 2.5, 1e-9) << "at its own height";

  // Attachment 5: the two lines are centred on the insertion point both ways.
  const EntityGraphics& middle = view->graphics(14);
  ASSERT_EQ(middle.texts.size(), 2u);
  const PlacedText& first = middle.texts[0];
  const PlacedText& second = middle.texts[1];
  EXPECT_NEAR(first.origin.x() + first.advance / 2.0, 60.0, 1e-9);
  EXPECT_NEAR(second.origin.x() + second.advance / 2.0, 60.0, 1e-9);
  // The top of the first line and the baseline of the second are averaged; for attachment 5 that
  // midpoint must be at insertion y 10.
  const double top = first.origin.y() + first.height;
  EXPECT_NEAR((top + second.origin.y()) / 2.0, 10.0, 1e-9);
  // The two baselines lie 5/3 × 2 ≈ 3.333 units apart.
  EXPECT_NEAR(first.origin.y() - second.origin.y(), 5.0 / 3.0 * 2.0, 1e-9) << "line pitch";
}

TEST_F(ViewTest, MTextAddedThroughAutomationWrapsAtItsWidth) {
  Variant modelSpace = document().get("ModelSpace");
  struct Case {
    const char16_t* text;
    double width;
  } cases[] = {
      {u"aaa bbb ccc ddd eee fff", 12.0},  // at spaces
      {u"现场复核现场复核", 6.0},          // between CJK characters
      {u"abcdefghijklmnop", 8.0},          // inside a word too long for a line
  };
  double y = 100.0;
  for (const Case& c : cases) {
    // Each case is added through automation at (0, y) with its width, and y drops by 30 per case
    // so the texts do not overlap.
    modelSpace.call("AddMText", {Variant(makePoint(0, y)), c.width, c.text});
    // The entity just added is the last one, so its id is the drawing's size minus one.
    const auto id =
        static_cast<gw::cad::EntityId>(window->drawing()->application()->drawing().size() - 1);
    const EntityGraphics& g = view->graphics(id);
    // Pieces on the same line share a baseline, so the number of distinct y values is the number
    // of lines.
    std::set<double> baselines;
    double inked = 0.0;
    QString shown;
    for (const PlacedText& t : g.texts) {
      baselines.insert(t.origin.y());
      inked += t.advance;
      shown += t.text;
      // Every piece must lie between x 0 and the wrapping width, within 1e-9.
      EXPECT_GE(t.origin.x(), -1e-9);
      EXPECT_LE(t.origin.x() + t.advance, c.width + 1e-9) << t.text.toStdString();
    }
    const QString text = QString::fromStdU16String(c.text);
    // Spaces are removed before comparing: wrapping may drop spaces, but no other character may be
    // lost or reordered.
    EXPECT_EQ(QString(shown).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    // Each wrap drops exactly one space. For example, 5 spaces wrapped onto 3 lines leave 3 spaces
    // shown.
    if (text.contains(QLatin1Char(' '))) {
      EXPECT_EQ(shown.count(QLatin1Char(' ')),
                text.count(QLatin1Char(' ')) - static_cast<qsizetype>(baselines.size() - 1))
          << "the spaces at which lines wrap are not shown";
    }
    // The total advance divided by the width and rounded up is a lower bound on the line count.
    // For example, 30 units at width 12 need at least 3 lines.
    EXPECT_GE(baselines.size(), static_cast<std::size_t>(std::ceil(inked / c.width)))
        << text.toStdString();
    EXPECT_GE(baselines.size(), 2u);
    // The set is ordered ascending, so rbegin is the highest baseline, which belongs to the first
    // line, one height of 2.5 below the insertion.
    EXPECT_NEAR(*baselines.rbegin(), y - 2.5, 1e-9) << "the first line hangs from the top";
    y -= 30.0;
  }
  screenshot(QStringLiteral("wrapped"));
}

TEST_F(ViewTest, TheWheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
  ASSERT_TRUE(window->openFile(materialsDrawing()));
  const QPointF at(300, 200);
  const QPointF under = view->toWorld(at);
  const double scale = view->pixelsPerUnit();
  // An angle delta of 240 is two notches of 120, and each notch zooms by 1.25, so the scale grows
  // by 1.25².
  QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view, &wheel);
  EXPECT_NEAR(view->pixelsPerUnit(), scale * 1.25 * 1.25, 1e-9);
  // Zooming about the cursor keeps the world point that was under the cursor at the same pixel.
  EXPECT_NEAR(view->toScreen(under).x(), at.x(), 1e-6);
  EXPECT_NEAR(view->toScreen(under).y(), at.y(), 1e-6);

  // Dragging with the middle button from (300, 200) to (340, 170) moves the drawing by (+40, −30),
  // so the same world point follows the cursor.
  QTest::mousePress(view, Qt::MiddleButton, {}, QPoint(300, 200));
  QTest::mouseMove(view, QPoint(340, 170));
  QTest::mouseRelease(view, Qt::MiddleButton, {}, QPoint(340, 170));
  EXPECT_NEAR(view->toScreen(under).x(), 340.0, 1e-6);
  EXPECT_NEAR(view->toScreen(under).y(), 170.0, 1e-6);

  // Home goes back to the scale the view had just after opening, which fits the extents.
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_NEAR(view->pixelsPerUnit(), scale, 1e-9) << "back to the extents";
}

// A TEXT of thousands of characters is drawn in pieces that follow one another along its
// baseline without gap or overlap, each as long as it measures; a paint draws those in view,
// and the start of the text, zoomed in, looks as the same characters written alone.
TEST_F(ViewTest, ALongTextIsDrawnInPiecesThatFollowOneAnother) {
  std::u16string contents;
  for (int i = 0; i < 3000; ++i)
    contents.push_back(i % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
  // Writes a new drawing holding one TEXT with these contents into the test folder, in binary mode
  // so the bytes are written unchanged, and returns its path.
  const auto drawingOf = [&](std::u16string_view text, const char* name) {
    gw::cad::dxf::Document doc = gw::cad::dxf::newDocument();
    gw::cad::dxf::NewText t;
    t.contents = text;
    gw::cad::dxf::addText(doc, t);
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary) << gw::cad::dxf::documentBytes(doc);
    return path;
  };
  const QString longOne = drawingOf(contents, "long.dxf");
  // The short drawing holds the first 256 characters, the most one piece may hold according to the
  // check further down.
  const QString shortOne = drawingOf(std::u16string_view(contents).substr(0, 256), "short.dxf");

  ASSERT_TRUE(window->openFile(shortOne));
  ASSERT_EQ(view->graphics(0).texts.size(), 1u);
  const double shortAdvance = view->graphics(0).texts[0].advance;
  const QRectF start(-1.0, -2.0, 40.0, 6.0);
  view->zoomTo(start);
  // The short text's image at this zoom is the reference for the long text's start.
  const QImage shortImage = view->grab().toImage();

  ASSERT_TRUE(window->openFile(longOne));
  const std::vector<PlacedText>& pieces = view->graphics(0).texts;
  ASSERT_GT(pieces.size(), 10u);
  QString joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    joined += pieces[i].text;
    EXPECT_LE(pieces[i].text.size(), 256);
    if (i > 0) {
      // Each piece starts exactly where the previous one ends and stays on the first piece's
      // baseline.
      EXPECT_NEAR(pieces[i].origin.x(), pieces[i - 1].origin.x() + pieces[i - 1].advance, 1e-9);
      EXPECT_EQ(pieces[i].origin.y(), pieces[0].origin.y());
    }
  }
  EXPECT_EQ(joined, QString::fromStdU16String(contents));
  // The first piece must measure the same as the short text alone, which holds only if the long
  // text's first piece holds those same characters.
  EXPECT_NEAR(pieces[0].advance, shortAdvance, 1e-6) << "measured as the same characters alone";
  EXPECT_TRUE(view->graphics(0).bounds.contains(pieces.back().bounds));

  view->zoomTo(start);
  // The two images must match pixel for pixel.
  EXPECT_EQ(view->grab().toImage(), shortImage);
  // The far end, zoomed in: its last piece is drawn.
  const PlacedText& last = pieces.back();
  // Zooms onto the last piece alone; more than 100 pixels that differ from the background show
  // that it was painted.
  view->zoomTo(QRectF(last.origin.x(), -2.0, last.advance, 6.0));
  const QImage end = view->grab().toImage();
  int inked = 0;
  for (int y = 0; y < end.height(); ++y)
    for (int x = 0; x < end.width(); ++x) inked += end.pixelColor(x, y) != kBackground ? 1 : 0;
  EXPECT_GT(inked, 100) << "the pieces in view are drawn";
}

}  // namespace
}  // namespace gw::programs::cad::testing
