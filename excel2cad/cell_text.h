// A cell's superscript, subscript and underlined runs as the CAD program's MTEXT format codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "excel2cad/character_runs.h"
#include "excel2cad/table_reads.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Opening and closing codes of the three kinds of run.
inline constexpr std::u16string_view kSuperscriptOpen = u"\\A1;{\\H0.7x;\\S";
inline constexpr std::u16string_view kSuperscriptClose = u"^;}";
inline constexpr std::u16string_view kSubscriptOpen = u"\\A1;{\\H0.7x;\\S^";
inline constexpr std::u16string_view kSubscriptClose = u";}";
inline constexpr std::u16string_view kUnderlineOpen = u"{\\L";
inline constexpr std::u16string_view kUnderlineClose = u"}";

// Reads the runs of `cell` (ReadCharacterRuns, over the formats the selection may hold) and
// returns its text with every superscript, subscript and underlined run wrapped in its codes,
// or nothing when the cell has no characters, no such run, or any character read fails (the
// caller then keeps the displayed text). Blanks at either end are left out; the characters are
// written as MTextLiteral writes them, and inside a superscript or subscript `^ / # ;` are escaped
// too.
std::optional<std::u16string> EncodeCellText(const Variant& cell, TRunFormats formats = {},
                                             const TKnownCharacters& known = {});

// `text` as MTEXT contents that show it as it stands: a backslash and braces escaped (`\\`,
// `\{`, `\}`), a line break (Alt+Enter) as the paragraph break `\P`.
std::u16string MTextLiteral(std::u16string_view text);

// `text` without leading and trailing characters of code 32 or below.
std::u16string TrimCellText(std::u16string_view text);

}  // namespace gw::excel2cad
