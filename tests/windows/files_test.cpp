// The Windows halves of platform/files: saving through a temporary beside the target, reading
// whole files, and telling whether two paths name the same file.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_identity.h"
#include "platform/files/replacing_file.h"
#include "platform/files/temporary_names.h"
#include "platform/files/whole_file.h"

namespace gw::files {
namespace {

namespace fs = std::filesystem;

// Fixture giving each test an empty folder of its own, so the entry counts below see only what the
// test itself made.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folder apart from other tests and from other
    // test processes running at the same time.
    folder = fs::temp_directory_path() /
             ("gw-files-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first empties a folder that a killed earlier run with the same process id and test
    // name left behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Reads in binary mode so CR LF pairs and NUL bytes come back exactly as written; a file that
  // cannot be opened reads as an empty string.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts every entry in the folder, files and directories alike; a count of 1 after a save shows
  // that no temporary was left beside the target.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path folder;
};

TEST_F(WindowsFiles, ASaveCreatesThenReplacesAndLeavesNothingBeside) {
  const fs::path target = folder / "table.dxf";
  // Passing the length explicitly keeps the bytes after the embedded NUL, which the const char*
  // constructor would drop.
  replaceFile(target, std::string("first\r\n\0bytes", 14));
  EXPECT_EQ(read(target), std::string("first\r\n\0bytes", 14));  // binary, no newline changes
  replaceFile(target, "second");
  EXPECT_EQ(read(target), "second");
  EXPECT_EQ(entries(), 1u);
}

// A ReplacingFile destroyed without a commit must remove its temporary and leave the earlier
// contents of the target in place.
TEST_F(WindowsFiles, AnAbandonedSaveLeavesTheTargetAsItWas) {
  const fs::path target = folder / "table.dxf";
  replaceFile(target, "kept");
  {
    ReplacingFile file(target);
    file.write(std::string_view("never committed"));
    // Confirms the temporary was really written, so the checks after the scope test an abandon and
    // not a save that never started.
    EXPECT_TRUE(fs::exists(file.temporaryPath()));
  }
  EXPECT_EQ(read(target), "kept");
  EXPECT_EQ(entries(), 1u);
}

// The one entry left is "sub" itself, so the refused save created no temporary either.
TEST_F(WindowsFiles, ADirectoryIsNoTargetAndNothingIsWritten) {
  fs::create_directory(folder / "sub");
  EXPECT_THROW(replaceFile(folder / "sub", "x"), SaveError);
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsFiles, TemporariesOfEndedProcessesAreRemovedOnTheNextSave) {
  // Process IDs on Windows are multiples of four: this one never names a process.
  const fs::path stale = folder / temporaryName("table.dxf", 4001, 0, 255);
  std::ofstream(stale) << "left by a killed save";
  const fs::path ours = folder / temporaryName("table.dxf", GetCurrentProcessId(), 999, 255);
  std::ofstream(ours) << "a save still under way";
  // This save does the sweeping: the stale name's process does not exist, while `ours` carries the
  // current process id and must survive.
  replaceFile(folder / "table.dxf", "new");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(ours));
}

// A limit of 8 bytes is met exactly by "12345678" and exceeded by one byte in "large"; "NUL" is
// the Windows null device.
TEST_F(WindowsFiles, ReadingRefusesWhatIsNoFileOrTooLarge) {
  const SizeLimit limit{8, "a test file"};
  replaceFile(folder / "small", "12345678");
  EXPECT_EQ(readWholeFile(folder / "small", limit), "12345678");
  replaceFile(folder / "large", "123456789");
  struct Case {
    fs::path path;
    const char* reason;
  };
  const Case cases[] = {
      {folder / "large", "larger than 8 bytes"},
      {folder, "it is a directory"},
      {"NUL", "it is a device, not a file"},
      {folder / "missing", "cannot open it"},
  };
  // Any case that reads without throwing is a failure; each reason is matched as a substring so
  // the text around the phrase may vary.
  for (const Case& c : cases) {
    try {
      readWholeFile(c.path, limit);
      ADD_FAILURE() << c.path << " was read";
    } catch (const ReadError& e) {
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.path << ": " << e.reason();
    }
  }
}

TEST_F(WindowsFiles, TwoPathsOfOneFileHaveOneIdentity) {
  replaceFile(folder / "a.txt", "a");
  replaceFile(folder / "b.txt", "b");
  const auto a = identityOf(folder / "a.txt");
  ASSERT_TRUE(a.has_value());
  // Both the "." segment and the upper-case name must resolve to the same file.
  EXPECT_EQ(identityOf(folder / "." / "A.TXT"), a);  // names do not differ by case here
  EXPECT_NE(identityOf(folder / "b.txt"), a);
  EXPECT_FALSE(identityOf(folder / "missing").has_value());
}

}  // namespace
}  // namespace gw::files
