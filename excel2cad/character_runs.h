// Which run (superscript, subscript, underline) each character of a cell's text belongs to,
// read for spans of characters at once: a span answers a font property for all its characters,
// or Null when they differ, and only a span that differs is split. Most cells have no run, or
// one run at the end (m², x³), and cost a few reads instead of several per character.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "excel2cad/table_reads.h"
#include "platform/variant.h"

namespace gw::excel2cad {

// Tested in this order: the first that applies to a character starts its run.
enum class TRunKind { None, Superscript, Subscript, Underline };

struct TCellCharacters {
  std::u16string Text;          // the characters' text, one UTF-16 unit per character
  std::vector<TRunKind> Kinds;  // the run of each character
};

// The text of a cell's characters when the caller knows it without a read (a cell holding a
// text value: its characters are that text), or nothing.
using TKnownCharacters = std::function<std::optional<std::u16string>()>;

// The characters of `cell` and their runs, or nothing when the cell's font says that no
// character has any of `formats` (the formats the selection may hold), the cell has no
// characters, or a read fails. The characters' text is `known` when it gives one, else read.
std::optional<TCellCharacters> ReadCharacterRuns(const Variant& cell, TRunFormats formats,
                                                 const TKnownCharacters& known = {});

}  // namespace gw::excel2cad
