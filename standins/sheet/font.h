// The font of a cell or of a run of characters, with the codes automation uses for it.
#pragma once

#include <string>

#include "platform/excel_constants.h"

namespace gw::sheet {

// Whether `code` is an underline style Font.Underline takes (the published xl constants).
bool isUnderlineStyle(int code);

enum class VerticalPosition { Baseline, Superscript, Subscript };

// The face the text-measurement model is built on; new workbooks use it at 11 pt.
inline constexpr char16_t kDefaultFontName[] = u"Carlito";
inline constexpr double kDefaultFontSize = 11.0;

// Sizes outside this range are refused, as the spreadsheet program refuses them.
inline constexpr double kMinFontSize = 1.0;
inline constexpr double kMaxFontSize = 409.0;

struct Font {
  std::u16string name = kDefaultFontName;
  double size = kDefaultFontSize;
  bool bold = false;
  bool italic = false;
  int underline = xlUnderlineStyleNone;
  VerticalPosition position = VerticalPosition::Baseline;

  bool operator==(const Font&) const = default;
};

}  // namespace gw::sheet
