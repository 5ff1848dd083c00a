// Reading whole files from outside: only regular files, never more than their kind may hold.
#include "platform/files/whole_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace gw::files {
namespace {

namespace fs = std::filesystem;
using gw::testing::TempFolderTest;

class WholeFileTest : public TempFolderTest {};

std::string reasonFor(const fs::path& path, const SizeLimit& limit) {
  try {
    readWholeFile(path, limit);
  } catch (const ReadError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": " + e.reason());
    return e.reason();
  }
  return "read";
}

TEST_F(WholeFileTest, WhatIsNoRegularFileIsRefusedWithoutWaitingOrReading) {
  const SizeLimit limit{16 << 20, "an options file"};
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  ::alarm(20);  // a reader that waits for the FIFO's writer ends the test here
  EXPECT_EQ(reasonFor(dir_ / "fifo", limit), "it is a FIFO, not a file");
  ::alarm(0);
  EXPECT_EQ(reasonFor(dir_, limit), "it is a directory");
  EXPECT_EQ(reasonFor("/dev/zero", limit), "it is a character device, not a file");
  EXPECT_EQ(reasonFor(dir_ / "none", limit), "cannot open it (No such file or directory)");
}

TEST_F(WholeFileTest, AFileLargerThanItsKindMayBeIsRefusedBeforeItIsRead) {
  const fs::path big = dir_ / "big.opt";
  write(big, "");
  fs::resize_file(big, (16u << 20) + 1);  // sparse: nothing is written to the disk
  EXPECT_EQ(reasonFor(big, {16 << 20, "an options file"}),
            "it is larger than 16 MiB, the most an options file may be");
  fs::resize_file(big, 16u << 20);
  EXPECT_EQ(readWholeFile(big, {16 << 20, "an options file"}).size(), 16u << 20);
}

TEST_F(WholeFileTest, SizesReadWell) {
  EXPECT_EQ(readableSize(16u << 20), "16 MiB");
  EXPECT_EQ(readableSize(std::uint64_t{2} << 30), "2 GiB");
  EXPECT_EQ(readableSize(512u << 20), "512 MiB");
  EXPECT_EQ(readableSize(1000), "1000 bytes");
}

}  // namespace
}  // namespace gw::files
