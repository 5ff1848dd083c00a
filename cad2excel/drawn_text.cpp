/*
 * Turns the contents of a drawn MTEXT or single-line text into the plain text of a cell and its
 * format runs. Tokens from the matching tokenizer feed a CellBuilder, which appends characters and
 * records superscript, subscript and underline runs. A run that continues the latest run of its
 * kind is merged into it. Line and column breaks become line feeds, and property codes are
 * dropped.
 */
#include "cad2excel/drawn_text.h"

#include <cstdint>
#include <optional>

#include "codecs/mtext/mtext_tokens.h"
#include "codecs/mtext/text_string_tokens.h"

namespace gw::cad2excel {

namespace {

// Collects characters and the runs they fall into.
class CellBuilder {
 public:
  // This flag is read on every add, so the callers switch it as toggles and groups are met.
  bool underline = false;

  void add(std::u16string_view characters) { add(characters, std::nullopt); }

  void add(std::u16string_view characters, std::optional<RunKind> script) {
    if (characters.empty()) return;
    // Run positions count from 1: the first characters added to an empty text start at 1.
    const auto start = static_cast<std::int32_t>(out_.text.size()) + 1;
    const auto length = static_cast<std::int32_t>(characters.size());
    out_.text.append(characters);
    if (script) addRun(*script, start, length);
    // The same characters can get both a script run and an underline run.
    if (underline) addRun(RunKind::Underline, start, length);
  }

  DrawnText take() { return std::move(out_); }

 private:
  // Extends the latest run of the kind when it ends where this one starts.
  void addRun(RunKind kind, std::int32_t start, std::int32_t length) {
    const auto k = static_cast<std::int32_t>(kind);
    // The scan stops at the newest run of the same kind. If that run does not end where the new
    // one starts, a new run is pushed instead. For example, an underline run with Start 1 and
    // Length 3 followed by an add at 4 with length 2 becomes Length 5.
    for (auto run = out_.runs.rbegin(); run != out_.runs.rend(); ++run) {
      if (run->Kind != k) continue;
      if (run->Start + run->Length == start) {
        run->Length += length;
        return;
      }
      break;
    }
    out_.runs.push_back(FormatRun{k, start, length});
  }

  DrawnText out_;
};

void addStack(CellBuilder& cell, const mtext::Token& stack) {
  // `^` gives the upper part as superscript and the lower part as subscript. `/` and `#` give
  // "upper/lower". Any other code keeps only the upper part.
  switch (stack.code) {
    case u'^':
      cell.add(stack.text, RunKind::Superscript);
      cell.add(stack.lower, RunKind::Subscript);
      return;
    case u'/':
    case u'#':
      cell.add(stack.text);
      cell.add(u"/");
      cell.add(stack.lower);
      return;
    default:
      cell.add(stack.text);
      return;
  }
}

}  // namespace

DrawnText ReadMTextCell(std::u16string_view contents) {
  CellBuilder cell;
  // Each open group saves the underline state, and the matching close brings it back, so an
  // underline switched on inside braces ends at the closing brace.
  std::vector<bool> groups;  // the underline state where each open group began
  mtext::MTextTokenizer tokens(contents);
  for (mtext::Token token; tokens.next(token);) {
    switch (token.kind) {
      case mtext::TokenKind::Text:
        cell.add(token.text);
        break;
      case mtext::TokenKind::LineBreak:
      case mtext::TokenKind::ColumnBreak:
        cell.add(u"\n");
        break;
      case mtext::TokenKind::GroupOpen:
        groups.push_back(cell.underline);
        break;
      case mtext::TokenKind::GroupClose:
        // A close without a matching open is ignored.
        if (!groups.empty()) {
          cell.underline = groups.back();
          groups.pop_back();
        }
        break;
      case mtext::TokenKind::Toggle:
        if (token.code == u'L') cell.underline = true;
        if (token.code == u'l') cell.underline = false;
        break;
      case mtext::TokenKind::Stack:
        addStack(cell, token);
        break;
      case mtext::TokenKind::Property:
        break;
    }
  }
  return cell.take();
}

DrawnText ReadTextStringCell(std::u16string_view contents) {
  CellBuilder cell;
  mtext::TextStringTokenizer tokens(contents);
  for (mtext::Token token; tokens.next(token);) {
    if (token.kind == mtext::TokenKind::Toggle) {
      // In a text string only `u` matters, and each one flips the underline state; all other
      // toggles are skipped.
      if (token.code == u'u') cell.underline = !cell.underline;
      continue;
    }
    cell.add(token.text);
  }
  return cell.take();
}

}  // namespace gw::cad2excel
