// Colours of a style sheet as red, green and blue and as the palette indexes automation reports
// (ColorIndex 1..56 or automatic): indexed colours, RGB colours and theme colours with a tint,
// resolved through the workbook's palette (custom or standard) and its theme.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>

namespace gw::sheet::xlsx {

// A colour a file states: its ColorIndex, and its red, green and blue as 0xRRGGBB (black when
// automatic).
struct StatedColour {
  int index = 0;
  std::uint32_t rgb = 0;
  bool operator==(const StatedColour&) const = default;
};

class ColourResolver {
 public:
  // The standard palette and the default theme's colours.
  ColourResolver();

  // Takes a style sheet's <indexedColors> (entries 0..63 as rgbColor) in place of the standard
  // palette; entries it does not list stay standard.
  void usePalette(const pugi::xml_node& indexedColors);
  // Takes the colour scheme of a theme part.
  void useTheme(const pugi::xml_document& theme);

  // The colour of a <color> element. Automatic for a null element, auto="1", or indexed 64 and
  // above; indexed 8..63 are ColorIndex 1..56 and 0..7 are 1..8, in the palette's colours; an
  // RGB colour, a theme colour or a tinted one is itself, with the nearest palette entry as its
  // index (ties to the lower index).
  StatedColour resolve(const pugi::xml_node& color) const;
  // The palette index nearest to 0xRRGGBB.
  int nearest(std::uint32_t rgb) const;
  // The workbook's colour of palette index 1..56.
  std::uint32_t paletteEntry(int colourIndex) const;

  // Writes a ColorIndex as the attributes of a <color> element (indexed = index + 7).
  static void writeColourIndex(pugi::xml_node color, int colourIndex);
  // Writes 0xRRGGBB as the attributes of a <color> element (rgb, opaque ARGB).
  static void writeRgb(pugi::xml_node color, std::uint32_t rgb);

  // A colour with a tint applied to its luminance (-1 darkens to black, 1 lightens to white).
  static std::uint32_t tinted(std::uint32_t rgb, double tint);

 private:
  std::array<std::uint32_t, 64> indexed_{};
  std::array<std::uint32_t, 12> theme_{};
};

}  // namespace gw::sheet::xlsx
