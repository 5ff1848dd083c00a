/*
 * Maps a text style's font file names, and the MTEXT \f family and \F font file overrides, to the
 * desktop faces that draw Latin and CJK characters. Each entry point trims its input and asks
 * ruleFor, which lower-cases the name and takes the first entry of kRules whose part it contains.
 * Names that no rule knows fall back to the stroke-font face or to the name itself. facesOfStyle
 * builds a FontFaces from nothing, while facesOfFamily and facesOfFontFile start from a style's
 * faces and replace its CJK face only when the matched rule is marked chinese.
 */
#include "programs/cad/core/font_faces.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace gw::programs::cad {

namespace {

// One entry of kRules: a lower-case substring to look for, and the face it selects.
struct FaceRule {
  std::string_view part;  // found in the lower-case file or family name
  std::string_view face;
  bool chinese;  // the face draws CJK characters as well
};

// The first rule whose part the name contains decides.
constexpr std::array<FaceRule, 31> kRules = {{
    {"nsimsun", kSongFace, true},      {"simsun", kSongFace, true},
    {"宋体", kSongFace, true},         {"新宋体", kSongFace, true},
    {"songti", kSongFace, true},       {"stsong", kSongFace, true},
    {"mingliu", kSongFace, true},      {"uming", kSongFace, true},
    {"simkai", kSongFace, true},       {"kaiti", kSongFace, true},
    {"楷体", kSongFace, true},         {"simfang", kSongFace, true},
    {"fangsong", kSongFace, true},     {"仿宋", kSongFace, true},
    {"simhei", kHeiFace, true},        {"黑体", kHeiFace, true},
    {"msyh", kHeiFace, true},          {"yahei", kHeiFace, true},
    {"雅黑", kHeiFace, true},          {"heiti", kHeiFace, true},
    {"wqy", kHeiFace, true},           {"wenquanyi", kHeiFace, true},
    {"noto sans cjk", kHeiFace, true}, {"sourcehan", kHeiFace, true},
    {"arial", "Nimbus Sans", false},   {"helvetica", "Nimbus Sans", false},
    {"tahoma", "Nimbus Sans", false},  {"verdana", "DejaVu Sans", false},
    {"times", "Nimbus Roman", false},  {"georgia", "Nimbus Roman", false},
    {"cour", "Nimbus Mono PS", false},
}};

// Lower-cases byte by byte through std::tolower, so the lower-case parts in kRules match names
// written in any case.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strips only spaces and tabs at both ends; an all-blank name becomes empty, which every caller
// treats as no font given.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The name without folders and without its extension.
std::string_view baseName(std::string_view file) {
  // Both kinds of slash count as folder separators. For example, "fonts/Foo.ttf" becomes "Foo.ttf"
  // and then "Foo".
  std::size_t slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::size_t dot = file.rfind('.');
  // A dot at position 0, as in ".hidden", is kept as part of the name so that the result is never
  // emptied by the extension step.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return file;
}

// Case does not matter: "TXT.SHX" and "simplex" both count as stroke fonts, while "Foo.ttf" does
// not.
bool isStrokeFont(std::string_view file) {
  std::string lower = lowerAscii(file);
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".shx") == 0) return true;
  // A name without extension is a stroke font as the CAD program looks it up (txt, simplex).
  return lower.find('.') == std::string::npos;
}

// This is a substring test, not a whole-name test, so "simhei.ttf" matches the "simhei" part. The
// first match in table order wins.
std::optional<FaceRule> ruleFor(std::string_view name) {
  const std::string lower = lowerAscii(name);
  for (const FaceRule& rule : kRules)
    if (lower.find(rule.part) != std::string::npos) return rule;
  return std::nullopt;
}

}  // namespace

// The default CJK face depends only on whether a big font is named: Song if it is, Hei if not. A
// chinese rule on the font file then overrides it. Example: ("txt.shx", "gbcbig.shx") matches no
// rule and is a stroke font, which gives latin kStrokeFontFace and cjk kSongFace. bold and italic
// stay false.
FontFaces facesOfStyle(std::string_view fontFile, std::string_view bigFontFile) {
  fontFile = trimmed(fontFile);
  bigFontFile = trimmed(bigFontFile);
  FontFaces faces;
  faces.cjk = std::string(bigFontFile.empty() ? kHeiFace : kSongFace);
  if (std::optional<FaceRule> rule = ruleFor(fontFile)) {
    faces.latin = std::string(rule->face);
    if (rule->chinese) faces.cjk = std::string(rule->face);
  } else if (fontFile.empty() || isStrokeFont(fontFile)) {
    faces.latin = std::string(kStrokeFontFace);
  } else {
    faces.latin = std::string(baseName(fontFile));  // the desktop's font matching decides
  }
  return faces;
}

// bold and italic come from the override even when the family is empty; in that case the style's
// faces are otherwise kept. An unknown family is passed on as the Latin face exactly as written,
// without the stroke-font test that facesOfStyle applies.
FontFaces facesOfFamily(std::string_view family, bool bold, bool italic, const FontFaces& style) {
  FontFaces faces = style;
  faces.bold = bold;
  faces.italic = italic;
  family = trimmed(family);
  if (family.empty()) return faces;
  if (std::optional<FaceRule> rule = ruleFor(family)) {
    faces.latin = std::string(rule->face);
    if (rule->chinese) faces.cjk = std::string(rule->face);
  } else {
    faces.latin = std::string(family);
  }
  return faces;
}

// The faces are rebuilt through facesOfStyle, so bold and italic end up false whatever the style
// had.
FontFaces facesOfFontFile(std::string_view fontFile, const FontFaces& style) {
  fontFile = trimmed(fontFile);
  if (fontFile.empty()) return style;
  FontFaces faces = facesOfStyle(fontFile, {});
  // A default FaceRule has chinese false, so a file that no rule knows keeps the style's CJK face.
  // Example: a style with Song CJK and \F "simhei.ttf" gives Hei for both faces.
  if (ruleFor(fontFile).value_or(FaceRule{}).chinese) return faces;
  faces.cjk = style.cjk;
  return faces;
}

}  // namespace gw::programs::cad
