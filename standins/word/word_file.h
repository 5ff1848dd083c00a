// Opening a text for the stand-in word processor: plain UTF-8 text files and the body text of
// DOCX documents.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gw::word {

class Document;

// A file that cannot be opened as a text; the message names the file and what is wrong.
class WordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a ".docx" as a DOCX package and anything else as UTF-8 text (a byte-order mark is
// skipped). Every paragraph of a DOCX ends in "\n" (so an empty last paragraph is kept); a
// text file's lines come as they are. A tab stays "\t", a manual line break becomes "\v" as
// the word processor reports it.
std::u16string readDocumentText(const std::filesystem::path& path);

// Puts the text of `path` into `document` and selects all of it.
void openDocument(Document& document, const std::filesystem::path& path);

}  // namespace gw::word
