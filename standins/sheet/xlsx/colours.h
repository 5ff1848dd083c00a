// Colours of a style sheet as the palette indexes automation reports (ColorIndex 1..56 or
// automatic): indexed colours, RGB colours and theme colours with a tint, resolved through the
// workbook's palette (custom or standard) and its theme.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>

namespace gw::sheet::xlsx {

class ColourResolver {
 public:
  // The standard palette and the default theme's colours.
  ColourResolver();

  // Takes a style sheet's <indexedColors> (entries 0..63 as rgbColor) in place of the standard
  // palette; entries it does not list stay standard.
  void usePalette(const pugi::xml_node& indexedColors);
  // Takes the colour scheme of a theme part.
  void useTheme(const pugi::xml_document& theme);

  // The ColorIndex of a <color> element: automatic for a null element, auto="1", or indexed
  // 64 and above; indexed 8..63 → 1..56 and 0..7 → 1..8; an RGB or tinted theme colour → the
  // nearest palette entry (ties to the lower index).
  int colourIndex(const pugi::xml_node& color) const;
  // The palette index nearest to 0xRRGGBB.
  int nearest(std::uint32_t rgb) const;

  // Writes a ColorIndex as the attributes of a <color> element (indexed = index + 7).
  static void writeColourIndex(pugi::xml_node color, int colourIndex);

  // A colour with a tint applied to its luminance (-1 darkens to black, 1 lightens to white).
  static std::uint32_t tinted(std::uint32_t rgb, double tint);

 private:
  std::array<std::uint32_t, 64> indexed_{};
  std::array<std::uint32_t, 12> theme_{};
};

}  // namespace gw::sheet::xlsx
