/*
 * Declares gridwell-word's options on a ProgramCommandLine and reads them into ProgramArguments.
 * The same declare call serves parsing and the help text, so both come from one declaration. The
 * --select value goes through spanOf, which splits at the colon and checks each side with
 * position.
 */
#include "programs/word/core/program_arguments.h"

#include <charconv>
#include <string_view>

namespace gw::programs::word {

namespace {

// Parses a whole non-negative decimal: "12" gives 12. "", "12a", "-3", "+3" and values too large
// for int64 give nullopt.
std::optional<std::int64_t> position(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0)
    return std::nullopt;
  return v;
}

std::pair<std::int64_t, std::int64_t> spanOf(const std::string& text) {
  // Splits at the first colon, so "3:7" gives {3, 7}. "7:3", "3" and "3:7:9" fail, the last
  // because "7:9" is not a number.
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    auto start = position(std::string_view(text).substr(0, colon));
    auto end = position(std::string_view(text).substr(colon + 1));
    if (start && end && *start <= *end) return {*start, *end};
  }
  throw programs::ArgumentError(
      "--select takes START:END, two character positions from 0 with "
      "START <= END, not '" +
      text + "'");
}

// Declares the options into `line`, read into `out`.
void declare(programs::ProgramCommandLine& line, ProgramArguments& out) {
  line.document(out.text, "DOCUMENT", "document",
                "the document to open, TEXT.txt or DOC.docx: a UTF-8 text,\n"
                "or the body text of a DOCX");
  line.option("--select", "START:END",
              "selects characters START up to END (counted from 0) at\n"
              "start; positions past the text's end stop there",
              [&out](const std::string& span) { out.select = spanOf(span); });
  line.progIds(out.progIds, out.withoutOwnProgId, kProgId, "Word.Application.11");
}

const char* const kAbout = "the stand-in word processor with a window.";

std::string closing() {
  return "The document's text is shown read-only; the selection made with the mouse or the keys "
         "is\n"
         "the word processor's Selection that automation callers read (paragraphs end in a "
         "carriage\n"
         "return, as the word processor reports them), and a selection they set shows.\n" +
         programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.";
}

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-word", kAbout, closing());
  declare(line, out);
  // parse reports whether help was asked for; the caller decides what to print.
  out.help = line.parse(args);
  return out;
}

std::string programUsage() {
  // This ProgramArguments is never read; it exists only so declare can register the options for
  // help().
  ProgramArguments out;
  programs::ProgramCommandLine line("gridwell-word", kAbout, closing());
  declare(line, out);
  return line.help();
}

}  // namespace gw::programs::word
