/*
 * Tests ColourResolver, which turns an xlsx color element into a StatedColour made of a palette
 * index (ColorIndex) and an RGB value. Indexed, rgb and theme colours, with an optional tint,
 * resolve against the standard palette and theme unless usePalette or useTheme replaced them.
 * Values that cannot be resolved give xlColorIndexAutomatic with 0. The static helpers tinted,
 * writeColourIndex and writeRgb are checked too, the writers by resolving what they wrote.
 */
#include <gtest/gtest.h>

#include "platform/sheet_palette.h"
#include "standins/sheet/border.h"
#include "standins/sheet/xlsx/colours.h"

namespace gw::sheet::xlsx {
namespace {

struct ColourCase {
  const char* element;
  int index;
  std::uint32_t rgb;
};

// Parses the string into a fresh document and resolves its root element.
StatedColour colourOf(const ColourResolver& colours, const char* element) {
  pugi::xml_document doc;
  doc.load_string(element);
  return colours.resolve(doc.first_child());
}

int indexOf(const ColourResolver& colours, const char* element) {
  return colourOf(colours, element).index;
}

TEST(XlsxColours, IndexedRgbAndThemeColoursKeepTheirColourAndGetTheNearestIndex) {
  ColourResolver colours;
  for (const ColourCase& c : {
           // Indexed 8 to 63 give ColorIndex index minus 7, so 10 gives 3 and 63 gives 56. Entries
           // 0 to 7 give index plus 1, so 2 gives 3. Indexed 64 counts as automatic. A tint of 0.5
           // on red (FF0000) gives FF8080, whose nearest entry is 22. An rgb of six digits is read
           // without alpha.
           ColourCase{"<color auto=\"1\"/>", xlColorIndexAutomatic, 0},
           ColourCase{"<color indexed=\"64\"/>", xlColorIndexAutomatic, 0},
           ColourCase{"<color indexed=\"8\"/>", 1, 0x000000},
           ColourCase{"<color indexed=\"10\"/>", 3, 0xFF0000},
           ColourCase{"<color indexed=\"63\"/>", 56, 0x333333},
           ColourCase{"<color indexed=\"0\"/>", 1, 0x000000},
           ColourCase{"<color indexed=\"2\"/>", 3, 0xFF0000},
           ColourCase{"<color indexed=\"10\" tint=\"0.5\"/>", 22, 0xFF8080},
           ColourCase{"<color rgb=\"FFFF0000\"/>", 3, 0xFF0000},
           ColourCase{"<color rgb=\"0000FF\"/>", 5, 0x0000FF},
           ColourCase{"<color rgb=\"FF010101\"/>", 1, 0x010101},
           ColourCase{"<color rgb=\"FF800000\"/>", 9, 0x800000},  // tie of 9 and 30: the lower
           ColourCase{"<color rgb=\"garbage\"/>", xlColorIndexAutomatic, 0},
           ColourCase{"<color theme=\"1\"/>", 1, 0x000000},                 // dk1, black
           ColourCase{"<color theme=\"0\"/>", 2, 0xFFFFFF},                 // lt1, white
           ColourCase{"<color theme=\"0\" tint=\"-0.5\"/>", 16, 0x808080},  // white at half light
           ColourCase{"<color theme=\"1\" tint=\"0.5\"/>", 16, 0x808080},   // black, half way up
           ColourCase{"<color theme=\"4\"/>", 47, 0x4472C4},                // accent1
           ColourCase{"<color theme=\"4\" tint=\"0.39997558519241921\"/>", 17, 0x8FAADC},
           ColourCase{"<color theme=\"5\" tint=\"-0.249977111117893\"/>", 53, 0xC55A11},
           ColourCase{"<color theme=\"99\"/>", xlColorIndexAutomatic, 0},
       }) {
    // Compares both the index and the RGB value.
    EXPECT_EQ(colourOf(colours, c.element), (StatedColour{c.index, c.rgb})) << c.element;
  }
}

TEST(XlsxColours, ACustomPaletteAndThemeReplaceTheStandardOnes) {
  ColourResolver colours;
  pugi::xml_document styles;
  // Entries 0..7 unchanged, entry 8 (ColorIndex 1) becomes a green.
  std::string palette = "<indexedColors>";
  // Eight black entries, then green at entry 8, which stands for ColorIndex 1.
  for (int i = 0; i < 8; ++i) palette += "<rgbColor rgb=\"FF000000\"/>";
  palette += "<rgbColor rgb=\"FF00FF00\"/></indexedColors>";
  styles.load_string(palette.c_str());
  colours.usePalette(styles.first_child());
  // FF00EE00 now lies nearest the green entry 8, so it gets ColorIndex 1.
  EXPECT_EQ(indexOf(colours, "<color rgb=\"FF00EE00\"/>"), 1);
  // Entry 9 is absent from the short custom list, yet it still maps to ColorIndex 2.
  EXPECT_EQ(indexOf(colours, "<color indexed=\"9\"/>"), 2);

  pugi::xml_document theme;
  theme.load_string(
      "<a:theme xmlns:a=\"x\"><a:themeElements><a:clrScheme>"
      "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
      "<a:lt1><a:srgbClr val=\"FFFF00\"/></a:lt1>"
      "</a:clrScheme></a:themeElements></a:theme>");
  colours.useTheme(theme);
  // lt1 is theme slot 0 and is now FFFF00, whose nearest entry is 6.
  EXPECT_EQ(indexOf(colours, "<color theme=\"0\"/>"), 6);  // lt1 is now yellow
}

TEST(XlsxColours, TintsMoveLuminanceTowardsBlackOrWhite) {
  EXPECT_EQ(ColourResolver::tinted(0x4472C4, 0.0), 0x4472C4u);
  EXPECT_EQ(ColourResolver::tinted(0x4472C4, 1.0), 0xFFFFFFu);
  EXPECT_EQ(ColourResolver::tinted(0x4472C4, -1.0), 0x000000u);
  // A negative tint scales luminance by 1 plus the tint: full white times 0.75 gives BF.
  EXPECT_EQ(ColourResolver::tinted(0xFFFFFF, -0.25), 0xBFBFBFu);
  // A positive tint moves luminance that share of the way to white: black at 0.5 gives 80.
  EXPECT_EQ(ColourResolver::tinted(0x000000, 0.5), 0x808080u);
}

TEST(XlsxColours, PaletteIndexesAreWrittenAsIndexedColours) {
  ColourResolver colours;
  pugi::xml_document doc;
  pugi::xml_node color = doc.append_child("color");
  // The theme attribute starts out set, so writeColourIndex must replace it for resolve to yield
  // the palette colour.
  color.append_attribute("theme") = "3";
  for (int index = 1; index <= kPaletteSize; ++index) {
    ColourResolver::writeColourIndex(color, index);
    EXPECT_EQ(colours.resolve(color), (StatedColour{index, paletteColor(index)}));
  }
  ColourResolver::writeColourIndex(color, xlColorIndexAutomatic);
  EXPECT_EQ(colours.resolve(color).index, xlColorIndexAutomatic);
  // writeRgb writes the colour as eight hex digits with an FF alpha. It then resolves to 47, the
  // same index as accent1.
  ColourResolver::writeRgb(color, 0x4472C4);
  EXPECT_STREQ(color.attribute("rgb").value(), "FF4472C4");
  EXPECT_EQ(colours.resolve(color), (StatedColour{47, 0x4472C4}));
}

}  // namespace
}  // namespace gw::sheet::xlsx
