// The faces of text styles, the shapes of other entities and the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "programs/cad/core/font_faces.h"
#include "programs/cad/core/other_shapes.h"
#include "programs/cad/core/program_arguments.h"

namespace gw::programs::cad {
namespace {

// A style's font and big font choose a Latin face and a CJK face. Shape fonts and an empty font
// give the stroke face. The big font gbcbig.shx gives Song for CJK, while no big font, empty or
// blank, gives Hei. SimSun and its Chinese name give Song for both, simhei.ttf gives Hei,
// arial.ttf gives Nimbus Sans, and any other .ttf gives its name without the extension.
TEST(FontFaces, StylesMapToInstalledLookAlikes) {
  struct Case {
    const char* font;
    const char* bigFont;
    std::string latin;
    std::string cjk;
  } cases[] = {
      {"txt", "gbcbig.shx", std::string(kStrokeFontFace), std::string(kSongFace)},
      {"txt", "", std::string(kStrokeFontFace), std::string(kHeiFace)},
      {"romans.shx", " ", std::string(kStrokeFontFace), std::string(kHeiFace)},
      {"SimSun.ttc", "", std::string(kSongFace), std::string(kSongFace)},
      {"宋体", "", std::string(kSongFace), std::string(kSongFace)},
      {"simhei.ttf", "", std::string(kHeiFace), std::string(kHeiFace)},
      {"arial.ttf", "gbcbig.shx", "Nimbus Sans", std::string(kSongFace)},
      {"Some Face.ttf", "", "Some Face", std::string(kHeiFace)},
      {"", "", std::string(kStrokeFontFace), std::string(kHeiFace)},
  };
  for (const Case& c : cases) {
    FontFaces f = facesOfStyle(c.font, c.bigFont);
    // The font name labels the failing case.
    EXPECT_EQ(f.latin, c.latin) << c.font;
    EXPECT_EQ(f.cjk, c.cjk) << c.font;
  }
  // This style is the fallback that the family and font-file lookups below start from.
  const FontFaces style = facesOfStyle("txt", "gbcbig.shx");
  // Arial becomes Nimbus Sans and keeps the style's CJK face, Song. The two flags passed are
  // carried into the result.
  EXPECT_EQ(facesOfFamily("Arial", true, false, style),
            (FontFaces{"Nimbus Sans", std::string(kSongFace), true, false}));
  // A CJK family such as SimHei overrides the style's CJK face.
  EXPECT_EQ(facesOfFamily("SimHei", false, false, style).cjk, kHeiFace);
  // A shape font file leaves the style's CJK face, Song, in place.
  EXPECT_EQ(facesOfFontFile("simplex.shx", style).cjk, kSongFace);
}

// Builds a DXF record from group code and value pairs, kept in the given order.
gw::cad::dxf::Record record(std::initializer_list<std::pair<int, const char*>> tags) {
  gw::cad::dxf::Record r;
  for (auto [code, value] : tags) r.tags.emplace_back(code, value);
  return r;
}

// Start 350 and end 10 wrap past zero, giving a sweep of 10 - 350 + 360 = 20 degrees.
TEST(OtherShapes, ArcsCirclesSolidsAndTheirMirrorImages) {
  auto arc =
      shapeOf(record({{0, "ARC"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "350"}, {51, "10"}}));
  ASSERT_TRUE(arc && arc->arcs.size() == 1);
  EXPECT_DOUBLE_EQ(arc->arcs[0].startDegrees, 350.0);
  EXPECT_DOUBLE_EQ(arc->arcs[0].sweepDegrees, 20.0) << "across 0°";

  // Extrusion (0,0,-1) mirrors the arc in x. The centre x of 1 becomes -1, and angles map to 180
  // minus the angle, so 0..90 becomes a start of 90 with a sweep of 90.
  auto below = shapeOf(record({{0, "ARC"},
                               {10, "1"},
                               {20, "2"},
                               {40, "3"},
                               {50, "0"},
                               {51, "90"},
                               {210, "0"},
                               {220, "0"},
                               {230, "-1"}}));
  ASSERT_TRUE(below);
  EXPECT_DOUBLE_EQ(below->arcs[0].centre.x, -1.0);
  EXPECT_DOUBLE_EQ(below->arcs[0].startDegrees, 90.0);
  EXPECT_DOUBLE_EQ(below->arcs[0].sweepDegrees, 90.0) << "the quarter from 90° to 180°";

  // A circle is one full arc of 360 degrees.
  auto circle = shapeOf(record({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "5"}}));
  ASSERT_TRUE(circle);
  EXPECT_DOUBLE_EQ(circle->arcs[0].sweepDegrees, 360.0);

  // The corners are (0,0), (1,0), (0,1) and (1,1). The outline's third point is the fourth corner,
  // (1,1), so the outline does not cross itself.
  auto solid = shapeOf(record({{0, "SOLID"},
                               {10, "0"},
                               {20, "0"},
                               {11, "1"},
                               {21, "0"},
                               {12, "0"},
                               {22, "1"},
                               {13, "1"},
                               {23, "1"}}));
  ASSERT_TRUE(solid && solid->outlines.size() == 1);
  EXPECT_TRUE(solid->outlines[0].filled);
  EXPECT_EQ(solid->outlines[0].points[2], (gw::cad::Point3{1, 1, 0})) << "corners 1, 2, 4, 3";

  // The major axis end is (4,0) and the ratio is 0.5, so the minor axis is 2 long and turned a
  // quarter counterclockwise: (0,2).
  auto ellipse = shapeOf(record({{0, "ELLIPSE"},
                                 {10, "0"},
                                 {20, "0"},
                                 {11, "4"},
                                 {21, "0"},
                                 {40, "0.5"},
                                 {41, "0"},
                                 {42, "6.283185307179586"}}));
  ASSERT_TRUE(ellipse && ellipse->ellipses.size() == 1);
  EXPECT_EQ(ellipse->ellipses[0].minorAxis, (gw::cad::Point3{0, 2, 0}));

  // A negative radius, an extrusion along x and an unknown entity type each give no shape.
  EXPECT_FALSE(shapeOf(record({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "-1"}})));
  EXPECT_FALSE(shapeOf(
      record({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"}, {210, "1"}, {220, "0"}, {230, "0"}})))
      << "a circle standing upright";
  EXPECT_FALSE(shapeOf(record({{0, "HATCH"}, {10, "0"}, {20, "0"}})));
}

// A pick is "x,y", given either as the next argument or after '='. The exponent in -3e1 gives -30,
// and z is always 0. --prog-id may repeat, and its values keep their order.
TEST(ProgramArguments, DrawingPicksMouseVersionAndProgIds) {
  ProgramArguments a = parseProgramArguments(
      {"in.dxf", "--pick", "0,100", "--pick=200.5,-3e1", "--no-mouse", "--cad-version", "16.2s",
       "--prog-id", "AutoCAD.Application.16", "--prog-id=AutoCAD.Application.20"});
  EXPECT_EQ(a.drawing, "in.dxf");
  EXPECT_EQ(a.picks, (std::vector<gw::cad::Point3>{{0, 100, 0}, {200.5, -30, 0}}));
  EXPECT_TRUE(a.noMouse);
  EXPECT_EQ(a.cadVersion, "16.2s");
  EXPECT_EQ(a.progIds,
            (std::vector<std::string>{"AutoCAD.Application.16", "AutoCAD.Application.20"}));
  EXPECT_FALSE(a.withoutOwnProgId);
  // Without arguments no drawing is set.
  EXPECT_FALSE(parseProgramArguments({}).drawing);
  EXPECT_TRUE(parseProgramArguments({"--help"}).help);
  // A stand-in in place of the application, answering to a compatible program's ProgID alone.
  EXPECT_TRUE(parseProgramArguments({"--without-own-prog-id", "--prog-id", "ZWCAD.Application"})
                  .withoutOwnProgId);

  // Rejected: options missing their value, one coordinate only, a non-number or nan, a trailing
  // comma, an unknown option, two drawings, an empty or 300-character ProgID, and
  // --without-own-prog-id with no --prog-id.
  for (std::vector<std::string> bad :
       std::vector<std::vector<std::string>>{{"--pick"},
                                             {"--pick", "1"},
                                             {"--pick", "1,x"},
                                             {"--pick", "nan,1"},
                                             {"--pick", "1,2,"},
                                             {"--cad-version"},
                                             {"--frobnicate"},
                                             {"a.dxf", "b.dxf"},
                                             {"--prog-id"},
                                             {"--prog-id", ""},
                                             {"--prog-id", std::string(300, 'x')},
                                             {"--without-own-prog-id"}}) {
    // Every list here has at least one element, so bad[0] exists and labels the case.
    EXPECT_THROW(parseProgramArguments(bad), ArgumentError) << bad[0];
  }
}

}  // namespace
}  // namespace gw::programs::cad
