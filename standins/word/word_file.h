// Opening a text for the stand-in word processor: plain UTF-8 text files and the body text of
// DOCX documents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gw::word {

class Document;

// A file that cannot be opened as a text; the message names the file and what is wrong.
class WordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest text document (TXT or DOCX file) we open.
inline constexpr std::uint64_t kMaxTextFileBytes = 512u << 20;
// The most XML tags a DOCX body may hold: each becomes a node of the document's tree (some 64
// bytes), so this bounds the tree near half a gigabyte. A book of a thousand pages holds well
// under a million; a small package of tens of millions of empty elements took gigabytes.
inline constexpr std::uint64_t kMaxDocumentTags = std::uint64_t{1} << 23;

// Reads a ".docx" as a DOCX package and anything else as UTF-8 text (a byte-order mark is
// skipped). Every paragraph of a DOCX ends in "\n" (so an empty last paragraph is kept); a
// text file's lines come as they are. A tab stays "\t", a manual line break becomes "\v" as
// the word processor reports it. A file that is no regular file, or larger than
// kMaxTextFileBytes, is refused unread; a DOCX body of more than kMaxDocumentTags tags is
// refused before its tree is built.
std::u16string readDocumentText(const std::filesystem::path& path);

// The same for a file's bytes; `source` names it in errors.
std::u16string plainTextOf(std::string bytes, const std::string& source);
std::u16string docxTextOf(std::string_view bytes, const std::string& source);

// Puts the text of `path` into `document` and selects all of it.
void openDocument(Document& document, const std::filesystem::path& path);

}  // namespace gw::word
