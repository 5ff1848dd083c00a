// Which installed faces draw a text. A CAD text style names font files (a stroke font such as
// txt.shx, or a TrueType file such as simsun.ttf) and, for Chinese, a big font (gbcbig.shx);
// none of them exist here, so each is mapped to a face of the desktop: stroke fonts to a plain
// condensed sans face, known TrueType families to their look-alikes, Song, Ming and big fonts
// to the Song face "宋体" (which the window maps to an installed Ming face), Hei faces to the
// Hei face "黑体". CJK characters of a style that names no Chinese face are drawn in the Hei
// face, so that they stay legible.
#pragma once

#include <string>
#include <string_view>

namespace gw::programs::cad {

// The face for Latin and other narrow characters, and the face for CJK characters.
struct FontFaces {
  std::string latin;
  std::string cjk;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontFaces&) const = default;
};

inline constexpr std::string_view kSongFace = "宋体";
inline constexpr std::string_view kHeiFace = "黑体";
inline constexpr std::string_view kStrokeFontFace = "DejaVu Sans Condensed";

// A text style's font file (group 3) and big font file (group 4), as the file names them.
FontFaces facesOfStyle(std::string_view fontFile, std::string_view bigFontFile);

// MTEXT \f: a family by name; \F: a font file. Both keep the style's CJK face unless the new
// face is itself Chinese.
FontFaces facesOfFamily(std::string_view family, bool bold, bool italic, const FontFaces& style);
FontFaces facesOfFontFile(std::string_view fontFile, const FontFaces& style);

}  // namespace gw::programs::cad
