// TEXT and MTEXT strings read into runs of characters in one format, the way a CAD program
// shows them; the window lays the runs out in real fonts.
//
// MTEXT inline codes:
//   \P (and a raw line feed), \N      end a paragraph (a column break reads as one)
//   { }                               a group: formats set inside end at the closing brace
//   \H<v>; \H<v>x;                    text height, absolute or times the current one
//   \W<v>; \W<v>x;  \T<v>; \T<v>x;    width factor, tracking
//   \Q<deg>;                          oblique angle
//   \A0; \A1; \A2;                    runs lower than the line sit on the baseline, centred on
//                                     the line's middle, or hang from its top
//   \L \l  \O \o  \K \k               underline, overline, strike-through on and off
//   \C<n>; \c<rgb>;                   colour number, true colour
//   \f<family>|b1|i1...;  \F<file>;   font by family (bold, italic) or by font file
//   \S<a>^<b>;  \S<a>/<b>;  \S<a>#<b>;  a stack: a over b, as tolerance, fraction or diagonal
//   \pq<l|c|r|j|d>...;                paragraph alignment (other paragraph properties ignored)
//   \\ \{ \}  \~                      a backslash, braces, a non-breaking space
//   \U+XXXX  \M+5XXXX                 a character by its code (\M+5: a code page 936 pair)
//   %%d %%p %%c %%%                   °, ±, ⌀, %
// An unknown code keeps its backslash as text.
//
// TEXT strings: %%u, %%o and %%k switch underline, overline and strike-through; %%d, %%p, %%c,
// %%% as above; %%nnn is the character of that decimal code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::cadview {

// Where a run lower than its line stands (\A).
enum class RunAlign { Baseline, Centre, Top };

struct RunColour {
  bool isIndex = true;
  std::int32_t index = 0;  // \C: a colour number
  std::uint32_t rgb = 0;   // \c: 0xRRGGBB
  bool operator==(const RunColour&) const = default;
};

struct RunFormat {
  double height = 1.0;  // drawing units
  double widthFactor = 1.0;
  double tracking = 1.0;
  double obliqueDegrees = 0.0;
  RunAlign align = RunAlign::Baseline;
  bool underline = false;
  bool overline = false;
  bool strike = false;
  std::u16string family;    // \f; empty: the text style's
  std::u16string fontFile;  // \F; empty: the text style's
  bool bold = false;
  bool italic = false;
  std::optional<RunColour> colour;  // nothing: the entity's
  bool operator==(const RunFormat&) const = default;
};

enum class StackKind { Tolerance, Fraction, Diagonal };  // ^ / #

struct Stack {
  std::u16string upper;
  std::u16string lower;
  StackKind kind = StackKind::Tolerance;
  bool operator==(const Stack&) const = default;
};

// Characters in one format, or one stack (its parts set in the run's format).
struct TextRun {
  RunFormat format;
  std::u16string text;
  std::optional<Stack> stack;
  bool operator==(const TextRun&) const = default;
};

// How a paragraph's lines stand in the text's frame.
enum class ParagraphAlign { ByAttachment, Left, Centre, Right, Justified, Distributed };

struct Paragraph {
  std::vector<TextRun> runs;
  ParagraphAlign align = ParagraphAlign::ByAttachment;
  bool operator==(const Paragraph&) const = default;
};

// An MTEXT's contents; `base` holds its height and the entity's own format.
std::vector<Paragraph> readMText(std::u16string_view contents, const RunFormat& base);

// A TEXT's string as one line of runs.
std::vector<TextRun> readTextLine(std::u16string_view contents, const RunFormat& base);

}  // namespace gw::cadview
