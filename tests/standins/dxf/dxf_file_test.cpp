// Opening and saving files: errors name the file; a save replaces the target whole or not
// at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "dxf_samples.h"
#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/document_writer.h"
#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/dxf/dxf_file.h"

namespace gw::cad::dxf {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp directory, named by process id and
// test name so concurrent runs and tests share no files; it is removed before and after.
class DxfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gw_dxf_file_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything an earlier run with the same id and name left there.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps CR LF pairs as they are, so byte comparisons hold for CRLF samples too.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Counts the folder's entries; the save tests use it to show that no temporary file was left.
  std::size_t filesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
};

TEST_F(DxfFile, LoadsAndSavesTheSameBytes) {
  const std::string bytes = test::sampleDrawing(Version::R2004, true);
  write(dir_ / "in.dxf", bytes);
  Document doc = loadDocument(dir_ / "in.dxf");
  saveDocument(doc, dir_ / "out.dxf");
  EXPECT_EQ(read(dir_ / "out.dxf"), bytes);
  // Only in.dxf and out.dxf may remain.
  EXPECT_EQ(filesInDir(), 2u) << "no temporary file left behind";
}

// The 0640 mode must still be there after the save, and the folder must hold only the target.
TEST_F(DxfFile, SavingReplacesTheTargetAndKeepsItsPermissions) {
  const fs::path target = dir_ / "drawing.dxf";
  write(target, "old");
  ::chmod(target.c_str(), 0640);
  saveDocument(parseDocument(test::sampleDrawing(Version::R12), "s"), target);
  EXPECT_EQ(read(target), test::sampleDrawing(Version::R12));
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(DxfFile, AFailedSaveLeavesNothingBehind) {
  // The target is a folder, so the final rename fails after everything was written.
  const fs::path target = dir_ / "taken";
  fs::create_directory(target);
  Document doc = parseDocument(test::sampleDrawing(Version::R2000), "s");
  try {
    saveDocument(doc, target);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  // The folder stays, and it is the one entry counted: the bytes written for it were removed.
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(DxfFile, SavingThroughALinkReplacesTheFileItNamesAndAFifoIsRefused) {
  write(dir_ / "real.dxf", "old");
  fs::create_symlink("real.dxf", dir_ / "link.dxf");
  const Document doc = parseDocument(test::sampleDrawing(Version::R2000), "s");
  saveDocument(doc, dir_ / "link.dxf");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.dxf"));
  EXPECT_EQ(read(dir_ / "real.dxf"), test::sampleDrawing(Version::R2000));

  ASSERT_EQ(::mkfifo((dir_ / "pipe.dxf").c_str(), 0600), 0);
  EXPECT_THROW(saveDocument(doc, dir_ / "pipe.dxf"), std::runtime_error);
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.dxf"));
  // The three entries are real.dxf, link.dxf and pipe.dxf, so no temporary file stayed behind
  // after the refused save.
  EXPECT_EQ(filesInDir(), 3u);
}

TEST_F(DxfFile, SavingIntoAMissingFolderNamesTheFile) {
  const fs::path target = dir_ / "no" / "such" / "out.dxf";
  try {
    // A default-constructed Document is enough, because the failure comes from the path, and the
    // message must carry that path in full.
    saveDocument(Document(), target);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

TEST_F(DxfFile, LoadErrorsNameTheFile) {
  struct Case {
    fs::path path;
    const char* message;
  };
  // Counting the padded codes, group code 8 is the seventh line and has no value after it.
  write(dir_ / "half.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n");
  write(dir_ / "book.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8));
  ASSERT_EQ(::mkfifo((dir_ / "pipe.dxf").c_str(), 0600), 0);
  write(dir_ / "huge.dxf", "");
  fs::resize_file(dir_ / "huge.dxf", kMaxDrawingFileBytes + 1);  // sparse, never read
  // Each path must be refused with a DxfError whose source is that path and whose message holds
  // the fragment; parse errors also carry their line number.
  const Case cases[] = {
      {dir_ / "pipe.dxf", "it is a FIFO, not a file"},  // opening must not wait for a writer
      {dir_ / "missing.dxf", "cannot open"},
      {dir_, "it is a directory"},
      {"/dev/zero", "it is a character device, not a file"},
      {dir_ / "huge.dxf", "it is larger than 1 GiB, the most a drawing file may be"},
      {dir_ / "half.dxf", "line 7: group code 8 has no value"},
      {dir_ / "book.xlsx", "line 1: group code"},
  };
  for (const Case& c : cases) {
    try {
      loadDocument(c.path);
      ADD_FAILURE() << c.path;
    } catch (const DxfError& e) {
      EXPECT_EQ(e.source(), c.path.string());
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gw::cad::dxf
