/*
 * Turns a style sheet's <color> elements into a ColorIndex and an RGB value, and writes either
 * form back. A ColourResolver holds 64 indexed colours, which start as the standard palette and
 * are replaced entry by entry by usePalette. It also holds 12 theme colours, which start as the
 * default scheme and are replaced by useTheme. resolve reads the indexed, rgb or theme attribute,
 * in that order of preference, and applies any tint through tinted's change to luminance. A colour
 * that is not taken straight from the palette gets the nearest palette index.
 */
#include "standins/sheet/xlsx/colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/sheet_palette.h"
#include "platform/text.h"
#include "standins/sheet/border.h"
#include "standins/sheet/xlsx/value_text.h"
#include "standins/sheet/xlsx/xml_tools.h"

namespace gw::sheet::xlsx {

namespace {

// Indexed colours 0..7 repeat palette entries 1..8.
constexpr int kPaletteOffset = 8;
// Indexed values from here up are resolved as automatic.
constexpr int kSystemColours = 64;  // indexed 64 and 65: the system's foreground and background

// The default theme's scheme, in the theme part's order: dk1 lt1 dk2 lt2 accent1..6 hlink
// folHlink.
constexpr std::array<std::uint32_t, 12> kDefaultTheme = {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6,
                                                         0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000,
                                                         0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

constexpr std::string_view kSchemeNames[] = {"dk1",     "lt1",     "dk2",     "lt2",
                                             "accent1", "accent2", "accent3", "accent4",
                                             "accent5", "accent6", "hlink",   "folHlink"};

// "FFRRGGBB" or "RRGGBB" → 0xRRGGBB.
std::optional<std::uint32_t> parseRgb(std::string_view text) {
  // Masking with 0xFFFFFF drops the alpha byte of an eight-digit value.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    // A negative digit marks a character that is not hex, which rejects the whole text.
    const int digit = hexDigitValue(static_cast<unsigned char>(c));
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value & 0xFFFFFF;
}

// One byte of 0xRRGGBB scaled to 0..1.
double channel(std::uint32_t rgb, int shift) {
  return static_cast<double>((rgb >> shift) & 0xFF) / 255.0;
}

double hueToRgb(double m1, double m2, double hue) {
  // Wraps the hue into [0, 1) so that hue ± 1/3 stays valid.
  hue -= std::floor(hue);
  if (hue < 1.0 / 6.0) return m1 + (m2 - m1) * hue * 6.0;
  if (hue < 0.5) return m2;
  if (hue < 2.0 / 3.0) return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
  return m1;
}

std::uint32_t toByte(double v) {
  // Clamps, then rounds half away from zero: 0.5 gives 127.5, which rounds to 128.
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

ColourResolver::ColourResolver() : theme_(kDefaultTheme) {
  // Entries 0..7 copy palette colours 1..8, and the loop below fills entries from 8 onward with
  // palette colours 1..kPaletteSize.
  for (int i = 0; i < kPaletteOffset; ++i)
    indexed_[static_cast<std::size_t>(i)] = paletteColor(i + 1);
  for (int i = 1; i <= kPaletteSize; ++i)
    indexed_[static_cast<std::size_t>(i + kPaletteOffset - 1)] = paletteColor(i);
}

void ColourResolver::usePalette(const pugi::xml_node& indexedColors) {
  std::size_t i = 0;
  // Stops after 64 entries. An entry whose rgb fails to parse keeps its standard colour but still
  // takes its position.
  for (pugi::xml_node c = child(indexedColors, "rgbColor"); c && i < indexed_.size();
       c = nextSame(c), ++i) {
    if (auto rgb = parseRgb(attribute(c, "rgb").value())) indexed_[i] = *rgb;
  }
}

void ColourResolver::useTheme(const pugi::xml_document& theme) {
  pugi::xml_node scheme = child(child(theme.document_element(), "themeElements"), "clrScheme");
  // A scheme entry holding neither srgbClr nor sysClr keeps its default colour.
  for (std::size_t i = 0; i < theme_.size(); ++i) {
    pugi::xml_node entry = child(scheme, kSchemeNames[i]);
    if (pugi::xml_node srgb = child(entry, "srgbClr")) {
      if (auto rgb = parseRgb(attribute(srgb, "val").value())) theme_[i] = *rgb;
    } else if (pugi::xml_node sys = child(entry, "sysClr")) {
      // Prefers the system colour's lastClr; without it, "window" counts as white and any other
      // system colour as black.
      if (auto rgb = parseRgb(attribute(sys, "lastClr").value()))
        theme_[i] = *rgb;
      else if (std::string_view(attribute(sys, "val").value()) == "window")
        theme_[i] = 0xFFFFFF;
      else
        theme_[i] = 0x000000;
    }
  }
}

// Compares by squared distance over red, green and blue; the strict < keeps the lower index on a
// tie.
int ColourResolver::nearest(std::uint32_t rgb) const {
  int best = 1;
  long bestDistance = -1;
  for (int i = 1; i <= kPaletteSize; ++i) {
    std::uint32_t c = indexed_[static_cast<std::size_t>(i + kPaletteOffset - 1)];
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      long d = static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((c >> shift) & 0xFF);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

StatedColour ColourResolver::resolve(const pugi::xml_node& color) const {
  constexpr StatedColour kAutomatic{xlColorIndexAutomatic, 0x000000};
  // A null element or auto="1" is automatic, as is every fall-through case below.
  if (!color || parseBool(attribute(color, "auto").value(), false)) return kAutomatic;
  const double tint = parseNumber(attribute(color, "tint").value()).value_or(0.0);
  // A colour of its own, shown through the palette's nearest entry.
  auto ownColour = [&](std::uint32_t rgb) {
    const std::uint32_t shown = tinted(rgb, tint);
    return StatedColour{nearest(shown), shown};
  };
  if (pugi::xml_attribute indexed = attribute(color, "indexed")) {
    std::optional<std::uint32_t> n = parseIndex(indexed.value(), 1u << 16);
    if (!n || *n >= kSystemColours) return kAutomatic;
    // Once tinted, an indexed colour is treated like an RGB colour and maps to its nearest palette
    // entry.
    if (tint != 0.0) return ownColour(indexed_[*n]);
    // For example, indexed 3 gives ColorIndex 4, and indexed 10 gives ColorIndex 3.
    const int index =
        *n < kPaletteOffset ? static_cast<int>(*n) + 1 : static_cast<int>(*n) - kPaletteOffset + 1;
    return {index, indexed_[*n]};
  }
  if (pugi::xml_attribute rgb = attribute(color, "rgb")) {
    if (auto value = parseRgb(rgb.value())) return ownColour(*value);
    return kAutomatic;
  }
  if (pugi::xml_attribute theme = attribute(color, "theme")) {
    std::optional<std::uint32_t> n = parseIndex(theme.value(), 1u << 16);
    if (!n || *n >= theme_.size()) return kAutomatic;
    // Theme colour 0 is the light background (lt1) and 1 the dark text (dk1); 2 and 3 alike.
    std::size_t slot = *n < 4 ? (*n ^ 1u) : *n;
    return ownColour(theme_[slot]);
  }
  return kAutomatic;
}

std::uint32_t ColourResolver::paletteEntry(int colourIndex) const {
  // An index outside 1..kPaletteSize gives black.
  if (colourIndex < 1 || colourIndex > kPaletteSize) return 0x000000;
  return indexed_[static_cast<std::size_t>(colourIndex + kPaletteOffset - 1)];
}

void ColourResolver::writeColourIndex(pugi::xml_node color, int colourIndex) {
  while (color.first_attribute()) color.remove_attribute(color.first_attribute());
  if (colourIndex >= 1 && colourIndex <= kPaletteSize)
    color.append_attribute("indexed") = colourIndex + kPaletteOffset - 1;
  else
    color.append_attribute("auto") = "1";
}

void ColourResolver::writeRgb(pugi::xml_node color, std::uint32_t rgb) {
  while (color.first_attribute()) color.remove_attribute(color.first_attribute());
  char text[9];
  // Writes "FF" and six uppercase hex digits; the ninth byte holds the terminator.
  std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  color.append_attribute("rgb") = text;
}

std::uint32_t ColourResolver::tinted(std::uint32_t rgb, double tint) {
  if (tint == 0.0) return rgb;
  tint = std::clamp(tint, -1.0, 1.0);
  double r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
  double high = std::max({r, g, b}), low = std::min({r, g, b});
  double lum = (high + low) / 2.0;
  double hue = 0.0, sat = 0.0;
  // Converts RGB to hue and saturation; a grey leaves both at zero.
  if (high != low) {
    double d = high - low;
    sat = lum <= 0.5 ? d / (high + low) : d / (2.0 - high - low);
    if (high == r)
      hue = (g - b) / d;
    else if (high == g)
      hue = 2.0 + (b - r) / d;
    else
      hue = 4.0 + (r - g) / d;
    hue /= 6.0;
  }
  // A negative tint scales luminance toward 0 and a positive one moves it toward 1: with luminance
  // 0.5, tint 0.4 gives 0.7 and tint -0.25 gives 0.375.
  lum = tint < 0 ? lum * (1.0 + tint) : lum * (1.0 - tint) + tint;
  // A grey has no hue, so all three channels take the new luminance.
  if (sat == 0.0) {
    std::uint32_t v = toByte(lum);
    return (v << 16) | (v << 8) | v;
  }
  // The usual pair of HSL bounds, from which hueToRgb reads each channel at hue + 1/3, hue and hue
  // - 1/3.
  double m2 = lum <= 0.5 ? lum * (1.0 + sat) : lum + sat - lum * sat;
  double m1 = 2.0 * lum - m2;
  return (toByte(hueToRgb(m1, m2, hue + 1.0 / 3.0)) << 16) | (toByte(hueToRgb(m1, m2, hue)) << 8) |
         toByte(hueToRgb(m1, m2, hue - 1.0 / 3.0));
}

}  // namespace gw::sheet::xlsx
