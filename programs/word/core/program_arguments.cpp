#include "programs/word/core/program_arguments.h"

#include <charconv>
#include <string_view>

namespace gw::wordview {

namespace {

std::optional<std::int64_t> position(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0)
    return std::nullopt;
  return v;
}

std::pair<std::int64_t, std::int64_t> spanOf(const std::string& text) {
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

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& args) {
  ProgramArguments out;
  programs::ArgumentScanner scan(args);
  while (scan.next()) {
    if (auto span = scan.option("--select")) {
      out.select = spanOf(*span);
    } else if (auto id = programs::progIdOption(scan)) {
      out.progIds.push_back(*id);
    } else if (scan.flag("--help") || scan.flag("-h")) {
      out.help = true;
    } else {
      scan.file(out.text, "document");
    }
  }
  return out;
}

std::string programUsage() {
  return R"(gridwell-word: the stand-in word processor with a window.

  gridwell-word [TEXT.txt|DOC.docx] [--select START:END] [--prog-id ID ...]

  TEXT.txt, DOC.docx  the document to open: a UTF-8 text, or the body text of a DOCX
  --select START:END  selects characters START up to END (counted from 0) at start;
                      positions past the text's end stop there
)" + programs::progIdUsage(kProgId, "Word.Application.11") +
         R"(  --help              this text

The document's text is shown read-only; the selection made with the mouse or the keys is
the word processor's Selection that automation callers read (paragraphs end in a carriage
return, as the word processor reports them), and a selection they set shows.
)" + programs::servingUsage(kProgId) +
         "Qt's own options (-platform offscreen, ...) are taken as well.\n";
}

}  // namespace gw::wordview
