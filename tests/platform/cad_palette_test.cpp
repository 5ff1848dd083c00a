// The CAD program's index palette, and the colour number that looks most like a given colour.
#include <gtest/gtest.h>

#include "platform/cad_palette.h"

namespace gw {
namespace {

// Checks sample palette entries against their RGB values. Numbers outside 1 to 255, such as 0, 256
// and -3, give an empty result rather than a colour.
TEST(CadPalette, NamedHueRowsAndGreys) {
  struct Case {
    int number;
    RgbColour rgb;
  } cases[] = {
      {1, {255, 0, 0}},       {2, {255, 255, 0}},     {5, {0, 0, 255}},    {7, {255, 255, 255}},
      {8, {128, 128, 128}},   {9, {192, 192, 192}},   {10, {255, 0, 0}},   {11, {255, 127, 127}},
      {12, {204, 0, 0}},      {17, {127, 63, 63}},    {19, {76, 38, 38}},  {20, {255, 63, 0}},
      {21, {255, 159, 127}},  {30, {255, 127, 0}},    {50, {255, 255, 0}}, {90, {0, 255, 0}},
      {130, {0, 255, 255}},   {170, {0, 0, 255}},     {250, {51, 51, 51}}, {251, {91, 91, 91}},
      {254, {214, 214, 214}}, {255, {255, 255, 255}},
  };
  // The streamed number names the failing entry in the test output.
  for (const Case& c : cases) EXPECT_EQ(cadIndexColour(c.number), c.rgb) << c.number;
  EXPECT_FALSE(cadIndexColour(0));
  EXPECT_FALSE(cadIndexColour(256));
  EXPECT_FALSE(cadIndexColour(-3));
  // A true colour is read as 0xRRGGBB, high byte red: 0x12A0FF gives red 0x12, green 0xA0, blue
  // 0xFF.
  EXPECT_EQ(cadTrueColour(0x12A0FF), (RgbColour{0x12, 0xA0, 0xFF}));
}

// Each case's name states the choice being checked. For example, pure red equals both entry 1 and
// entry 10, and the lower number wins.
TEST(CadPalette, NearestColourNumber) {
  struct Case {
    const char* name;
    RgbColour rgb;
    int number;
  } cases[] = {
      {"black is the foreground", {0, 0, 0}, 7},
      {"white is the foreground, not grey 255", {255, 255, 255}, 7},
      {"near black nearer black than grey 250", {20, 20, 20}, 7},
      {"dark grey nearer grey 250 than black", {38, 38, 38}, 250},
      {"red: 1 before its hue row's 10", {255, 0, 0}, 1},
      {"green", {0, 255, 0}, 3},
      {"blue", {0, 0, 255}, 5},
      {"mid grey", {128, 128, 128}, 8},
      {"the theme's blue 4472C4", {0x44, 0x72, 0xC4}, 173},
      {"dark red C00000", {0xC0, 0x00, 0x00}, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestCadIndexColour(c.rgb), c.number) << c.name;
}

TEST(CadPalette, EveryEntryIsItsOwnNearestExceptRepeatsOfAnEarlierOne) {
  for (int number = 1; number <= 255; ++number) {
    // Dereferences unchecked, so this relies on every number from 1 to 255 having a colour.
    const int nearest = nearestCadIndexColour(*cadIndexColour(number));
    // A repeated colour resolves to its earliest number: 10 gives 1, and 255 (white) gives 7.
    EXPECT_LE(nearest, number);
    EXPECT_EQ(cadIndexColour(nearest), cadIndexColour(number)) << number;
  }
}

}  // namespace
}  // namespace gw
