/*
 * Tests reading Word documents from disk. openDocument loads a .docx package or a UTF-8 text file
 * into a Document. readDocumentText returns the raw text or throws WordFileError, whose message
 * names the file. A fixture gives each test its own temporary directory, named after the test,
 * with helpers that write plain files and build zip packages through libzip; TearDown removes the
 * directory. The cases cover paragraph, tab and break mapping, byte order marks and line ends,
 * refusal of non-regular, oversized, non-UTF-8 or malformed inputs, and very deep nesting.
 */
#include "standins/word/word_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "standins/word/word_application.h"

namespace gw::word {
namespace {

namespace fs = std::filesystem;

class WordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory after the test keeps the files of one test apart from those of another.
    dir =
        fs::temp_directory_path() /
        ("gw_word_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  // A zip holding the given entries.
  fs::path zipWith(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::path p = dir / name;
    int error = 0;
    // ZIP_TRUNCATE discards any archive already at this path, so every call starts from an empty
    // package.
    zip_t* z = zip_open(p.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [entry, data] : entries) {
      // With 0 as the last argument libzip does not free the buffer. The data is read at
      // zip_close, and entries outlives that call.
      zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
      zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return p;
  }

  fs::path dir;
};

// Covers run text, a tab, spaces kept by xml:space, a table cell, a line break, an empty paragraph
// and a trailing sectPr.
constexpr const char* kBody = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>
<w:p><w:r><w:t>第一段</w:t></w:r><w:r><w:tab/><w:t xml:space="preserve"> 文字 </w:t></w:r></w:p>
<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>
<w:p><w:r><w:t>line</w:t><w:br/><w:t>break</w:t></w:r></w:p>
<w:p/>
<w:sectPr/></w:body></w:document>)";

TEST_F(WordFileTest, DocxBodyParagraphsTabsAndBreaks) {
  fs::path docx =
      zipWith("a.docx", {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", kBody}});
  Document document;
  openDocument(document, docx);
  // Every paragraph, including the one in the table cell, ends in \r. w:tab gives \t, w:br gives
  // \v, the empty w:p gives a lone \r, and sectPr adds nothing.
  EXPECT_EQ(document.selectedText(), u"第一段\t 文字 \rcell\rline\vbreak\r\r");
  EXPECT_EQ(document.name, "a.docx");
}

TEST_F(WordFileTest, Utf8TextWithByteOrderMarkAndAnyLineEnds) {
  fs::path txt = write("a.txt", "\xEF\xBB\xBFH\xE2\x82\x82O\r\n第二行\nlast");
  // readDocumentText drops the byte order mark but keeps the line ends as written. Only
  // openDocument turns them into \r marks and adds a final one.
  EXPECT_EQ(readDocumentText(txt), u"H₂O\r\n第二行\nlast");
  Document document;
  openDocument(document, txt);
  EXPECT_EQ(document.selectedText(), u"H₂O\r第二行\rlast\r");
}

TEST_F(WordFileTest, DamagedOrForeignFilesGiveAClearError) {
  // One empty paragraph more than a body may hold tags: a few hundred kilobytes zipped.
  std::string crowded = "<w:document><w:body>";
  for (std::uint64_t k = 0; k < kMaxDocumentTags; ++k) crowded += "<w:p/>";
  crowded += "</w:body></w:document>";
  struct Case {
    fs::path file;
    const char* message;
  };
  // Each message is a fragment. The loop below also requires the path to appear in the error.
  std::vector<Case> cases = {
      {dir / "missing.txt", "cannot open it (No such file or directory)"},
      {dir, "it is a directory"},
      {"/dev/zero", "it is a character device, not a file"},  // must not read without end
      {dir / "pipe.txt", "it is a FIFO, not a file"},         // must not wait for a writer
      {dir / "huge.txt", "it is larger than 512 MiB, the most a text document may be"},
      {dir / "huge.docx", "it is larger than 512 MiB, the most a text document may be"},
      {write("gbk.txt", "\xD6\xD0\xCE\xC4"), "is not UTF-8 text"},
      {write("bin.txt", std::string("ab\0cd", 5)), "NUL bytes"},
      {write("text.docx", "plain words"), "is not a DOCX package"},
      {zipWith("empty.docx", {{"other.xml", "<x/>"}}), "without word/document.xml"},
      {zipWith("bad.docx", {{"word/document.xml", "<w:document><w:body>"}}), "not well-formed"},
      {zipWith("nobody.docx", {{"word/document.xml", "<w:document/>"}}), "no document body"},
      {zipWith("crowded.docx", {{"word/document.xml", crowded}}),
       "word/document.xml holds more than 8388608 XML tags, more than a document may"},
  };
  // No writer ever opens this FIFO.
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  // Both files are one byte over kMaxTextFileBytes. The .docx one is zeros, not a zip, so its size
  // must be checked before any package parsing.
  for (const char* huge : {"huge.txt", "huge.docx"}) {
    write(huge, "");
    fs::resize_file(dir / huge, kMaxTextFileBytes + 1);  // sparse, never read
  }
  ::alarm(20);  // a reader that waits for the FIFO's writer ends the test here
  for (const auto& c : cases) {
    try {
      readDocumentText(c.file);
      ADD_FAILURE() << c.file << " opened";
    } catch (const WordFileError& e) {
      std::string what = e.what();
      // Every error must quote the path and contain the expected fragment.
      EXPECT_NE(what.find(c.file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  ::alarm(0);
}

TEST_F(WordFileTest, ElementsNestedAHundredThousandDeepAreWalkedWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string deep;
  // 100000 w:sdt wrappers hold a paragraph whose run is itself nested 100000 levels deep.
  for (int i = 0; i < kDepth; ++i) deep += "<w:sdt>";
  std::string inner;
  for (int i = 0; i < kDepth; ++i) inner += "<w:r>";
  deep += "<w:p>" + inner + "<w:t>inner</w:t><w:tab/>";
  for (int i = 0; i < kDepth; ++i) deep += "</w:r>";
  deep += "</w:p>";
  for (int i = 0; i < kDepth; ++i) deep += "</w:sdt>";
  const std::string xml =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body>" +
      deep + "<w:p><w:r><w:t>after</w:t></w:r></w:p></w:body></w:document>";
  fs::path docx = zipWith("deep.docx", {{"word/document.xml", xml}});
  // The repeated tags compress to under 8000 bytes.
  EXPECT_LT(fs::file_size(docx), 8000u);  // a small file that used to end the program
  // readDocumentText ends each paragraph with \n rather than \r. The nested run's text and tab
  // still come through, and the paragraph after the deep one is still read.
  EXPECT_EQ(readDocumentText(docx), u"inner\t\nafter\n");
}

}  // namespace
}  // namespace gw::word
