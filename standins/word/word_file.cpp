#include "standins/word/word_file.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>

#include "platform/text.h"
#include "standins/word/word_application.h"

namespace gw::word {

namespace {

// The body of a DOCX is far smaller than this; a larger entry is no document we can open.
constexpr zip_uint64_t kMaxDocumentXml = 256u << 20;

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw WordFileError(path.string() + ": " + what);
}

std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot be opened for reading");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fail(path, "could not be read");
  return bytes;
}

std::u16string plainText(const std::filesystem::path& path) {
  std::string bytes = readFileBytes(path);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  if (bytes.find('\0') != std::string::npos) fail(path, "is not a text file (it holds NUL bytes)");
  std::u16string text = utf8ToUtf16(bytes);
  // Every replacement character must have been in the file: otherwise bytes were not UTF-8.
  auto replaced = std::count(text.begin(), text.end(), u'\uFFFD');
  std::ptrdiff_t written = 0;
  for (std::size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string::npos;
       at = bytes.find("\xEF\xBF\xBD", at + 3))
    ++written;
  if (replaced != written) fail(path, "is not UTF-8 text");
  return text;
}

std::string documentXml(const std::filesystem::path& path) {
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      zip_open(path.string().c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::string reason = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    fail(path, "is not a DOCX package (" + reason + ")");
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive.get(), "word/document.xml", 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    fail(path, "is a zip file without word/document.xml, so no DOCX document");
  }
  if (st.size > kMaxDocumentXml) fail(path, "has a word/document.xml too large to open");
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
      zip_fopen(archive.get(), "word/document.xml", 0), &zip_fclose);
  if (!entry) fail(path, "word/document.xml cannot be read");
  std::string xml;
  char buffer[65536];
  zip_int64_t n;
  while ((n = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
    xml.append(buffer, static_cast<std::size_t>(n));
    if (xml.size() > kMaxDocumentXml) fail(path, "has a word/document.xml too large to open");
  }
  if (n < 0) fail(path, "word/document.xml is damaged");
  return xml;
}

// Collects the text of one paragraph: runs' texts, tabs and breaks, in document order.
void paragraphText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    std::string_view name = child.name();
    if (name == "w:t") out += child.text().get();
    else if (name == "w:tab") out += '\t';
    else if (name == "w:br" || name == "w:cr") out += '\v';
    else if (name == "w:p") continue;  // a nested paragraph (text box) is its own paragraph
    else paragraphText(child, out);
  }
}

void collectParagraphs(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (std::string_view(child.name()) == "w:p") {
      paragraphText(child, out);
      out += '\n';
    } else {
      collectParagraphs(child, out);
    }
  }
}

std::u16string docxText(const std::filesystem::path& path) {
  std::string xml = documentXml(path);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed) {
    fail(path, std::string("word/document.xml is not well-formed XML (") + parsed.description() +
                   " at offset " + std::to_string(parsed.offset) + ")");
  }
  pugi::xml_node body = doc.child("w:document").child("w:body");
  if (!body) fail(path, "word/document.xml has no document body");
  std::string text;
  collectParagraphs(body, text);
  return utf8ToUtf16(text);
}

bool isDocx(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".docx";
}

}  // namespace

std::u16string readDocumentText(const std::filesystem::path& path) {
  return isDocx(path) ? docxText(path) : plainText(path);
}

void openDocument(Document& document, const std::filesystem::path& path) {
  document.setText(readDocumentText(path));
  document.name = path.filename().string();
}

}  // namespace gw::word
