// What the view needs from a drawing's LAYER and STYLE tables: the colour and visibility of
// each layer, the faces and slant of each text style. Names compare without regard to case.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "programs/cad/core/font_faces.h"
#include "standins/cad/dxf/document.h"

namespace gw::programs::cad {

struct LayerLook {
  int colour = 7;       // a colour number 1..255
  bool visible = true;  // off (negative colour) and frozen layers are not drawn
};

struct StyleLook {
  FontFaces faces = facesOfStyle("txt", "");
  double obliqueDegrees = 0.0;
};

class DrawingTables {
 public:
  DrawingTables() = default;
  explicit DrawingTables(const gw::cad::dxf::Document& document);

  // An unknown layer looks like a new layer 0: white and visible.
  LayerLook layer(std::u16string_view name) const;
  // An unknown or empty style name gives Standard, else the look of a plain stroke font.
  const StyleLook& style(std::u16string_view name) const;

 private:
  std::map<std::u16string, LayerLook> layers_;
  std::map<std::u16string, StyleLook> styles_;
  StyleLook plain_;
};

}  // namespace gw::programs::cad
