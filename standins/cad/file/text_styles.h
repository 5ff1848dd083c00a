// The text style of new TEXT and MTEXT. A drawing's texts use its current style ($TEXTSTYLE,
// else the style of its first text, else Standard). Text with characters beyond ASCII needs
// a style that can show Chinese — one with a big font or a CJK font file — or viewers show
// "?": the current style when it can, else the first such style of the drawing, else one
// added like the new-drawing template's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "standins/cad/dxf/document.h"

namespace gw::cad::file {

class TextStyles {
 public:
  // `firstTextStyle`: the style (7) of the drawing's first TEXT or MTEXT, as the file holds
  // it; empty when there is none.
  TextStyles(const dxf::Document& document, std::string_view firstTextStyle);

  // The name (in the file's encoding) of the style for a new text with these contents.
  // Adds the style to the STYLE table when the drawing lacks it.
  std::string styleFor(dxf::Document& document, std::u16string_view contents);

 private:
  std::string resolve(dxf::Document& document, std::string_view wanted,
                      std::string_view templateStyle);

  std::string current_;
  std::optional<std::string> plain_;  // the style for ASCII text, once settled
  std::optional<std::string> chinese_;
};

}  // namespace gw::cad::file
