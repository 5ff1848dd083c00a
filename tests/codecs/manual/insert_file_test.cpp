// TInsertFile: the held block, its persisted form, the take-in and the saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/files/replace_file.h"
#include "codecs/manual/insert_file.h"
#include "codecs/manual/unit_compress.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace gw::manual {
namespace {

using TempDirTest = gw::testing::TempFolderTest;

using gw::testing::bytesOf;
using gw::testing::le32;

// Compresses `content` at the default level. CompressStream replaces the stream's bytes, which
// become the block.
Bytes blockOf(std::string_view content) {
  MemoryStream stream{bytesOf(content), 0};
  CompressStream(stream, CompressionLevel::Default);
  return stream.bytes;
}

// Holds `block` as loading a window description with that AnyFileData would.
TInsertFile holding(const Bytes& block) {
  TInsertFile insertFile;
  // The persisted value is a 4-byte length prefix followed by exactly that many block bytes.
  std::string value =
      le32(static_cast<std::int32_t>(block.size())) + std::string(block.begin(), block.end());
  insertFile.readAnyFileData(bytesOf(value));
  return insertFile;
}

// Answers the save dialog as a user would, remembering what it was asked.
class ScriptedDialog : public SaveDialog {
 public:
  // Every call to ask returns `answer`, and nullopt stands for a cancelled dialog.
  explicit ScriptedDialog(std::optional<std::filesystem::path> answer)
      : answer_(std::move(answer)) {}
  std::optional<std::filesystem::path> ask(const SaveDialogRequest& request) override {
    // Records each request so a test can inspect the filter, the proposed name and the options
    // afterwards.
    requests.push_back(request);
    return answer_;
  }
  std::vector<SaveDialogRequest> requests;

 private:
  std::optional<std::filesystem::path> answer_;
};

// A fresh object names "[Empty]", holds no block and has no AnyFileData to persist.
TEST(TInsertFile, StartsEmpty) {
  TInsertFile insertFile;
  EXPECT_EQ(insertFile.AnyFile(), "[Empty]");
  EXPECT_FALSE(insertFile.holdsBlock());
  EXPECT_EQ(insertFile.heldLength(), 0);
  EXPECT_EQ(insertFile.writeAnyFileData(), std::nullopt);  // nothing stored
}

// Writing AnyFileData back gives the length prefix plus the block, the same form holding() read
// in.
TEST(TInsertFile, AnyFileDataIsTheLengthAndTheBlock) {
  Bytes block = blockOf("content");
  TInsertFile insertFile = holding(block);
  EXPECT_EQ(insertFile.heldLength(), static_cast<std::int32_t>(block.size()));
  Bytes expected = bytesOf(le32(static_cast<std::int32_t>(block.size())));
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(insertFile.writeAnyFileData(), expected);
}

TEST(TInsertFile, ReadingAnyFileData) {
  // The bytes "held" are not a compressed block, yet they are kept as given.
  TInsertFile insertFile = holding(bytesOf("held"));
  insertFile.readAnyFileData({});  // no bytes: unchanged
  EXPECT_EQ(std::string(insertFile.heldBlock().begin(), insertFile.heldBlock().end()), "held");

  // Each damaged value must throw BlockError. The four are a prefix under 4 bytes, a length of 5
  // with only 4 bytes after it, a negative length, and a length far beyond the data.
  for (std::string damaged :
       {std::string("\x05\x00", 2), le32(5) + "four", le32(-1) + "x", le32(0x7FFFFFFF) + "tiny"}) {
    EXPECT_THROW(insertFile.readAnyFileData(bytesOf(damaged)), BlockError);
    // A length of 4 is the size of "held", the block that was there before.
    EXPECT_EQ(insertFile.heldLength(), 4);  // the held block survives a damaged value
  }
  // A zero length with no data clears the held block.
  insertFile.readAnyFileData(bytesOf(le32(0)));
  EXPECT_FALSE(insertFile.holdsBlock());
}

class InsertFileSave : public TempDirTest {};

// Saving expands the block. With the release flag off the block stays held, so a second save gives
// the same contents.
TEST_F(InsertFileSave, SaveToPathWritesTheExpandedFileAndKeepsTheBlock) {
  TInsertFile insertFile = holding(blockOf("the manual"));
  insertFile.SaveToPath(dir_ / "a.doc", false);
  insertFile.SaveToPath(dir_ / "b.doc", false);
  EXPECT_EQ(contents(dir_ / "a.doc"), "the manual");
  EXPECT_EQ(contents(dir_ / "b.doc"), "the manual");
  EXPECT_TRUE(insertFile.holdsBlock());
}

// After a save with release set, a later SaveToPath writes nothing and SaveWithDialog never asks
// the dialog, so only the first file exists.
TEST_F(InsertFileSave, TheReleaseFlagFreesTheBlockAndLaterSavesDoNothing) {
  TInsertFile insertFile = holding(blockOf("once"));
  insertFile.SaveToPath(dir_ / "a.doc", true);
  EXPECT_FALSE(insertFile.holdsBlock());
  EXPECT_EQ(insertFile.heldLength(), 0);
  insertFile.SaveToPath(dir_ / "b.doc", false);
  ScriptedDialog dialog(dir_ / "c.doc");
  insertFile.SaveWithDialog(dialog, "MS Word 文档", "doc", false);
  EXPECT_TRUE(dialog.requests.empty());
  EXPECT_EQ(fileCount(), 1u);
}

// A held block that does not begin with the ZIPEDBYRAVO magic is saved byte for byte.
TEST_F(InsertFileSave, HeldContentWithoutTheMagicIsWrittenVerbatim) {
  TInsertFile insertFile = holding(bytesOf("plain, not compressed"));
  insertFile.SaveToPath(dir_ / "plain.doc", false);
  EXPECT_EQ(contents(dir_ / "plain.doc"), "plain, not compressed");
}

// A block with the magic but a stored length of 0 or −3 still creates the file, with no content.
TEST_F(InsertFileSave, ABlockWithLengthZeroOrLessWritesAnEmptyFile) {
  for (std::int32_t length : {0, -3}) {
    TInsertFile insertFile = holding(bytesOf("ZIPEDBYRAVO" + le32(length) + "xyz"));
    std::filesystem::path file = dir_ / ("empty" + std::to_string(length) + ".doc");
    insertFile.SaveToPath(file, false);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(contents(file), "");
  }
  // The empty source's 23-byte block too.
  TInsertFile fromEmpty = holding(blockOf(""));
  // The 23 bytes are 11 of magic, 4 of length and 8 of compressed stream.
  EXPECT_EQ(fromEmpty.heldLength(), 23);
  fromEmpty.SaveToPath(dir_ / "none.doc", false);
  EXPECT_EQ(contents(dir_ / "none.doc"), "");
}

TEST_F(InsertFileSave, ADamagedBlockFailsBeforeAnyFileIsCreated) {
  // The 5001-byte source loses the last 6 bytes of its block, so the stream ends early. The other
  // four blocks stop at the magic or partway through the length field.
  Bytes cut = blockOf(std::string(5000, 'a') + "b");
  cut.resize(cut.size() - 6);
  const Bytes damaged[] = {bytesOf("ZIPEDBYRAVO"), bytesOf("ZIPEDBYRAVO\x01"),
                           bytesOf("ZIPEDBYRAVO\x01\x02"), bytesOf("ZIPEDBYRAVO\x01\x02\x03"), cut};
  for (const Bytes& block : damaged) {
    TInsertFile insertFile = holding(block);
    // Each damaged block throws before the target file is created.
    EXPECT_THROW(insertFile.SaveToPath(dir_ / "damaged.doc", false), BlockError) << block.size();
    EXPECT_EQ(fileCount(), 0u) << block.size();
  }
  // An existing file of that name is left as it was.
  write(dir_ / "damaged.doc", "previous");
  EXPECT_THROW(holding(cut).SaveToPath(dir_ / "damaged.doc", false), BlockError);
  EXPECT_EQ(contents(dir_ / "damaged.doc"), "previous");
}

// A file in a missing folder raises FileError whose message starts with the quoted path. Even with
// release set, the block stays held after the failed write.
TEST_F(InsertFileSave, AFileThatCannotBeCreatedRaisesAndTheBlockStaysHeld) {
  TInsertFile insertFile = holding(blockOf("x"));
  std::filesystem::path file = dir_ / "no such folder" / "m.doc";
  try {
    insertFile.SaveToPath(file, true);
    FAIL() << "no error";
  } catch (const files::FileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + file.string() + "\". ", 0), 0u);
  }
  EXPECT_TRUE(insertFile.holdsBlock());
}

// With the dialog cancelled, the recorded request still holds the filter built from the
// description and extension, the proposed name and five options, and no file is written.
TEST_F(InsertFileSave, TheDialogOffersTheFilterOptionsAndProposedName) {
  TInsertFile insertFile = holding(blockOf("manual"));
  ScriptedDialog dialog(std::nullopt);
  insertFile.SaveWithDialog(dialog, "MS Word 文档", "doc", false);
  ASSERT_EQ(dialog.requests.size(), 1u);
  const SaveDialogRequest& request = dialog.requests[0];
  EXPECT_EQ(request.filter, "MS Word 文档(*.doc)|*.doc");
  EXPECT_EQ(request.filterName, "MS Word 文档(*.doc)");
  EXPECT_EQ(request.filterPattern, "*.doc");
  EXPECT_EQ(request.defaultExtension, "doc");
  EXPECT_EQ(request.proposedName, "[Empty]");
  // All five dialog options must be set.
  EXPECT_TRUE(request.promptBeforeOverwrite && request.hideReadOnlyBox && request.folderMustExist &&
              request.refuseReadOnlyFile && request.resizable);
  EXPECT_EQ(fileCount(), 0u);  // cancelled: nothing written
}

// A returned path with no extension gets .doc appended before the write.
TEST_F(InsertFileSave, AcceptingTheProposedNameWritesEmptyDotDoc) {
  TInsertFile insertFile = holding(blockOf("manual"));
  ScriptedDialog dialog(dir_ / "[Empty]");  // the proposed name, accepted as it stands
  insertFile.SaveWithDialog(dialog, "MS Word 文档", "doc", false);
  EXPECT_EQ(contents(dir_ / "[Empty].doc"), "manual");
  EXPECT_EQ(fileCount(), 1u);
}

// The proposed name is what follows the last backslash, slash or drive colon, and a path ending in
// a separator proposes an empty name.
TEST(SaveDialogRequest, TheProposedNameIsTheFileNamePartOfAnyFile) {
  struct Case {
    std::string anyFile;
    std::string proposed;
  };
  const Case cases[] = {
      {"[Empty]", "[Empty]"},
      {"C:\\Tabulix\\说明书.doc", "说明书.doc"},
      {"D:manual.doc", "manual.doc"},
      {"/work/docs/gridwell-manual.doc", "gridwell-manual.doc"},
      {"folder\\", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saveDialogRequest("MS Word 文档", "doc", c.anyFile).proposedName, c.proposed)
        << c.anyFile;
  }
}

// The default extension is appended only to a name that has none, so a different extension such as
// .txt is kept.
TEST(SaveDialogRequest, TheDefaultExtensionIsAppendedOnlyToANameWithoutOne) {
  SaveDialogRequest request = saveDialogRequest("MS Word 文档", "doc", "[Empty]");
  EXPECT_EQ(withDefaultExtension("/t/[Empty]", request), "/t/[Empty].doc");
  EXPECT_EQ(withDefaultExtension("/t/manual.doc", request), "/t/manual.doc");
  EXPECT_EQ(withDefaultExtension("/t/manual.txt", request), "/t/manual.txt");
}

class TakeIn : public TempDirTest {};

// TakeIn compresses the file, records its full path as AnyFile and holds a block that starts with
// the magic. The temporary manual.doc.zip does not remain, and saving reproduces the 30000 bytes.
TEST_F(TakeIn, HoldsTheCompressedFileNamesItAndRemovesTheTemporaryFile) {
  std::string document(30000, 'd');
  write(dir_ / "manual.doc", document);
  TInsertFile insertFile;
  insertFile.TakeIn(dir_ / "manual.doc");
  EXPECT_EQ(insertFile.AnyFile(), (dir_ / "manual.doc").string());
  EXPECT_EQ(std::string(insertFile.heldBlock().begin(), insertFile.heldBlock().begin() + 11),
            "ZIPEDBYRAVO");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "manual.doc.zip"));
  insertFile.SaveToPath(dir_ / "out.doc", false);
  EXPECT_EQ(contents(dir_ / "out.doc"), document);
}

// Taking in a missing file drops both the old block and the old name.
TEST_F(TakeIn, AMissingFileHoldsNothingAndNamesNothing) {
  TInsertFile insertFile = holding(blockOf("old"));
  insertFile.setAnyFile("old.doc");
  insertFile.TakeIn(dir_ / "missing.doc");
  EXPECT_EQ(insertFile.AnyFile(), "[Empty]");
  EXPECT_FALSE(insertFile.holdsBlock());
}

// setAnyFile changes only the name, so the block saved afterwards is the one held before.
TEST_F(TakeIn, AssigningAnyFileInTheRunningProgramKeepsTheBlock) {
  TInsertFile insertFile = holding(blockOf("kept"));
  insertFile.setAnyFile("C:\\elsewhere\\other.doc");
  EXPECT_EQ(insertFile.AnyFile(), "C:\\elsewhere\\other.doc");
  insertFile.SaveToPath(dir_ / "k.doc", false);
  EXPECT_EQ(contents(dir_ / "k.doc"), "kept");
}

class CompressFileTest : public TempDirTest {};

// Counts show and restore calls so a test can check that they pair up.
class CountingCursor : public BusyCursor {
 public:
  void show() override { ++shown; }
  void restore() override { ++restored; }
  int shown = 0;
  int restored = 0;
};

// CompressFile replaces an existing target. The returned percent is the block size over the source
// size, rounded. For example, a 30-byte block gives (30 × 100 + 500) / 1000 = 3.
TEST_F(CompressFileTest, CompressesIntoTheTargetWithTheBusyCursorShown) {
  write(dir_ / "in.doc", std::string(1000, 'q'));
  write(dir_ / "out.zip", "previous content is replaced");
  CountingCursor cursor;
  int percent = CompressFile(dir_ / "in.doc", dir_ / "out.zip", &cursor);
  std::string block = contents(dir_ / "out.zip");
  // The block starts with the magic and the source's 1000-byte length.
  EXPECT_EQ(block.substr(0, 15), "ZIPEDBYRAVO" + le32(1000));
  EXPECT_EQ(percent, static_cast<int>((block.size() * 100 + 500) / 1000));
  EXPECT_EQ(cursor.shown, 1);
  EXPECT_EQ(cursor.restored, 1);
}

// A missing source raises FileError with the system's message, creates no target and still
// restores the cursor once.
TEST_F(CompressFileTest, AMissingSourceFailsAndTheCursorIsRestored) {
  CountingCursor cursor;
  std::filesystem::path source = dir_ / "absent.doc";
  try {
    CompressFile(source, dir_ / "out.zip", &cursor);
    FAIL() << "no error";
  } catch (const files::FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + source.string() + "\". No such file or directory");
  }
  EXPECT_EQ(cursor.restored, 1);
  EXPECT_EQ(fileCount(), 0u);
}

}  // namespace
}  // namespace gw::manual
