#include "standins/word/word_file.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <pugixml.hpp>

#include "platform/files/whole_file.h"
#include "platform/text.h"
#include "standins/word/word_application.h"

namespace gw::word {

namespace {

// The body of a DOCX is far smaller than this; a larger entry is no document we can open.
constexpr zip_uint64_t kMaxDocumentXml = 256u << 20;

[[noreturn]] void fail(const std::string& source, const std::string& what) {
  throw WordFileError(source + ": " + what);
}

std::string readFileBytes(const std::filesystem::path& path) {
  try {
    return files::readWholeFile(path, {kMaxTextFileBytes, "a text document"});
  } catch (const files::ReadError& e) {
    fail(path.string(), e.reason());
  }
}

std::u16string textOfPlain(std::string bytes, const std::string& source) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  if (bytes.find('\0') != std::string::npos)
    fail(source, "is not a text file (it holds NUL bytes)");
  std::u16string text = utf8ToUtf16(bytes);
  // Every replacement character must have been in the file: otherwise bytes were not UTF-8.
  auto replaced = std::count(text.begin(), text.end(), u'\uFFFD');
  std::ptrdiff_t written = 0;
  for (std::size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string::npos;
       at = bytes.find("\xEF\xBF\xBD", at + 3))
    ++written;
  if (replaced != written) fail(source, "is not UTF-8 text");
  return text;
}

std::string documentXml(std::string_view bytes, const std::string& source) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      buffer ? zip_open_from_source(buffer, ZIP_RDONLY, &error) : nullptr, &zip_discard);
  if (!archive) {
    if (buffer) zip_source_free(buffer);
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    fail(source, "is not a DOCX package (" + reason + ")");
  }
  zip_error_fini(&error);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive.get(), "word/document.xml", 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    fail(source, "is a zip file without word/document.xml, so no DOCX document");
  }
  if (st.size > kMaxDocumentXml) fail(source, "has a word/document.xml too large to open");
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
      zip_fopen(archive.get(), "word/document.xml", 0), &zip_fclose);
  if (!entry) fail(source, "word/document.xml cannot be read");
  std::string xml;
  char chunk[65536];
  zip_int64_t n;
  std::uint64_t tags = 0;
  while ((n = zip_fread(entry.get(), chunk, sizeof chunk)) > 0) {
    xml.append(chunk, static_cast<std::size_t>(n));
    if (xml.size() > kMaxDocumentXml) fail(source, "has a word/document.xml too large to open");
    // Every tag becomes a node of the tree: count them before the tree is built.
    tags += static_cast<std::uint64_t>(std::count(chunk, chunk + n, '<'));
    if (tags > kMaxDocumentTags)
      fail(source, "word/document.xml holds more than " + std::to_string(kMaxDocumentTags) +
                       " XML tags, more than a document may");
  }
  if (n < 0) fail(source, "word/document.xml is damaged");
  return xml;
}

// The node after `node` in document order once its children are passed over; null at the end
// of `root`'s subtree. The walks below go by these links rather than by recursion, so that
// elements nested however deep cannot exhaust the stack.
pugi::xml_node nextPastChildren(pugi::xml_node node, const pugi::xml_node& root) {
  while (node && node != root) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    node = node.parent();
  }
  return {};
}

// The node after `node` in document order, its children first.
pugi::xml_node nextInto(const pugi::xml_node& node, const pugi::xml_node& root) {
  if (pugi::xml_node first = node.first_child()) return first;
  return nextPastChildren(node, root);
}

// Collects the text of one paragraph: runs' texts, tabs and breaks, in document order. A
// paragraph nested in it (a text box) belongs to another story and is passed over.
void paragraphText(const pugi::xml_node& paragraph, std::string& out) {
  pugi::xml_node node = paragraph.first_child();
  while (node) {
    const std::string_view name = node.name();
    bool passOver = true;
    if (name == "w:t")
      out += node.text().get();
    else if (name == "w:tab")
      out += '\t';
    else if (name == "w:br" || name == "w:cr")
      out += '\v';
    else
      passOver = name == "w:p";
    node = passOver ? nextPastChildren(node, paragraph) : nextInto(node, paragraph);
  }
}

void collectParagraphs(const pugi::xml_node& body, std::string& out) {
  pugi::xml_node node = body.first_child();
  while (node) {
    if (std::string_view(node.name()) == "w:p") {
      paragraphText(node, out);
      out += '\n';
      node = nextPastChildren(node, body);
    } else {
      node = nextInto(node, body);
    }
  }
}

std::u16string textOfDocx(std::string_view bytes, const std::string& source) {
  std::string xml = documentXml(bytes, source);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer_inplace(
      xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed) {
    fail(source, std::string("word/document.xml is not well-formed XML (") + parsed.description() +
                     " at offset " + std::to_string(parsed.offset) + ")");
  }
  pugi::xml_node body = doc.child("w:document").child("w:body");
  if (!body) fail(source, "word/document.xml has no document body");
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

std::u16string plainTextOf(std::string bytes, const std::string& source) {
  return textOfPlain(std::move(bytes), source);
}

std::u16string docxTextOf(std::string_view bytes, const std::string& source) {
  return textOfDocx(bytes, source);
}

std::u16string readDocumentText(const std::filesystem::path& path) {
  std::string bytes = readFileBytes(path);
  return isDocx(path) ? textOfDocx(bytes, path.string())
                      : textOfPlain(std::move(bytes), path.string());
}

void openDocument(Document& document, const std::filesystem::path& path) {
  document.setText(readDocumentText(path));
  document.name = path.filename().string();
}

}  // namespace gw::word
