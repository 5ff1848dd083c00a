// The options file on disk: saving replaces the file whole or not at all, loading reports the
// file it could not use.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "codecs/files/replace_file.h"
#include "codecs/options_file/options_error.h"
#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"

namespace gw::options_file {
namespace {

namespace fs = std::filesystem;

// Each test works in its own directory under the system temporary directory, named after the
// process id and the test, so concurrent runs and other tests share no files.
class OptionsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gw_options_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first clears a directory left by a run that ended without TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads the whole file as bytes, with no newline translation, so comparisons are exact.
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Lists names only, so a test can show that no temporary or extra file was left next to the
  // options file.
  std::vector<fs::path> filesInDir() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename());
    return files;
  }

  fs::path dir_;
};

TEST_F(OptionsFileOnDisk, SavedFileLoadsBack) {
  PlainControlSet saved;
  saved["EditThin"].setText("0.3");
  saved["CBAutoCols"].setChecked(true);
  fs::path file = dir_ / "gridwell.opt";
  saveOptionsFrom(saved, file);
  PlainControlSet loaded;
  loadOptionsInto(loaded, file);
  EXPECT_EQ(loaded["EditThin"].text(), "0.3");
  EXPECT_TRUE(loaded["CBAutoCols"].checked());
  // The options file is the only entry after saving: nothing used while writing it remains.
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"gridwell.opt"});
}

TEST_F(OptionsFileOnDisk, SavingReplacesAnExistingFileWhole) {
  fs::path file = dir_ / "gridwell.opt";
  // The old 10,000 bytes differ from anything writeOptions produces; equality below shows none of
  // them survive the save.
  std::ofstream(file) << std::string(10000, 'x');
  PlainControlSet saved;
  saveOptionsFrom(saved, file);
  Bytes expected = writeOptions(saved);
  EXPECT_EQ(contents(file), std::string(expected.begin(), expected.end()));
}

TEST_F(OptionsFileOnDisk, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  fs::path file = dir_ / "gridwell.opt";
  PlainControlSet previous;
  previous["EditThin"].setText("0.3");
  saveOptionsFrom(previous, file);
  const std::string before = contents(file);

  // A file size limit makes the write fail half-way, whoever runs the test.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered to 256 bytes; a process may raise it again up to the hard
  // limit, so the restore below succeeds.
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  PlainControlSet changed;
  changed["EditThin"].setText("0.9");
  // EXPECT rather than ASSERT, so the next line always restores the limit, even when no error is
  // thrown.
  EXPECT_THROW(saveOptionsFrom(changed, file), files::FileError);
  ::setrlimit(RLIMIT_FSIZE, &old);

  // Same bytes and a single file: the failed save left the previous file intact and no partial
  // copy behind.
  EXPECT_EQ(contents(file), before);
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"gridwell.opt"});
}

TEST_F(OptionsFileOnDisk, SavingIntoAMissingFolderNamesTheFile) {
  fs::path file = dir_ / "missing" / "gridwell.opt";
  try {
    saveOptionsFrom(PlainControlSet(), file);
    FAIL() << "no error";
  } catch (const files::FileError& e) {
    // The message quotes the full path and appends the system's reason text.
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + file.string() + "\". No such file or directory");
  }
}

TEST_F(OptionsFileOnDisk, ASymbolicLinkInThePlaceOfTheFileIsRefusedAndItsTargetKept) {
  fs::path real = dir_ / "passwd";
  fs::path link = dir_ / "gridwell.opt";
  std::ofstream(real) << "root:x:0:0:root:/root:/bin/bash\n";
  // The link points at a file of other content, which saving through the link would overwrite.
  fs::create_symlink(real, link);
  try {
    saveOptionsFrom(PlainControlSet(), link);
    FAIL() << "no error";
  } catch (const files::FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + link.string() + "\". It is a symbolic link, not a file");
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(real), "root:x:0:0:root:/root:/bin/bash\n");
  // Two entries, the link and its target: no temporary file remains.
  EXPECT_EQ(filesInDir().size(), 2u);
}

TEST_F(OptionsFileOnDisk, AFifoOrAFolderInThePlaceOfTheFileIsRefusedAndKept) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.opt").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.opt");
  const std::pair<const char*, const char*> cases[] = {
      {"pipe.opt", "It is a FIFO, not a file"}, {"folder.opt", "It is a directory, not a file"}};
  for (const auto& [name, reason] : cases) {
    try {
      saveOptionsFrom(PlainControlSet(), dir_ / name);
      ADD_FAILURE() << name;
    } catch (const files::FileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Cannot create file \"" + (dir_ / name).string() + "\". " + reason);
    }
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.opt"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.opt"));
  // Both entries keep their kind, and no third entry was created.
  EXPECT_EQ(filesInDir().size(), 2u);
}

TEST_F(OptionsFileOnDisk, AReadOnlyFileIsNotReplaced) {
  // The superuser is not stopped by permission bits, so the refusal cannot be observed then.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  fs::path file = dir_ / "gridwell.opt";
  std::ofstream(file) << "kept";
  // Leaves the owner only read permission, so writing is refused.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_THROW(saveOptionsFrom(PlainControlSet(), file), files::FileError);
  EXPECT_EQ(contents(file), "kept");
}

TEST_F(OptionsFileOnDisk, LoadingADamagedFileNamesIt) {
  fs::path file = dir_ / "gridwell.opt";
  std::ofstream(file) << "garbage that is no options file";
  PlainControlSet controls;
  try {
    loadOptionsInto(controls, file);
    FAIL() << "no error";
  } catch (const OptionsFileError& e) {
    // rfind starting at 0 can only match at position 0, so this passes only if the message begins
    // with the prefix; the text after the colon is left open.
    EXPECT_EQ(
        std::string(e.what()).rfind("The options file \"" + file.string() + "\" is damaged: ", 0),
        0u)
        << e.what();
  }
}

TEST_F(OptionsFileOnDisk, LoadingRefusesWhatIsNoFileOrTooLargeUnread) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.opt").c_str(), 0600), 0);
  std::ofstream(dir_ / "huge.opt") << "";
  // resize_file extends the file with a hole, writing no data; loading must refuse it by its size
  // alone.
  fs::resize_file(dir_ / "huge.opt", kMaxOptionsFileBytes + 1);  // sparse, never read
  const std::pair<fs::path, std::string> cases[] = {
      {dir_ / "pipe.opt", "It is a FIFO, not a file"},        // must not wait for a writer
      {"/dev/zero", "It is a character device, not a file"},  // must not read without end
      {dir_, "It is a directory"},
      {dir_ / "huge.opt", "It is larger than 16 MiB, the most an options file may be"},
      {dir_ / "none.opt", "No such file or directory"},
  };
  ::alarm(20);  // a reader that waits for the FIFO's writer ends the test here
  for (const auto& [file, reason] : cases) {
    PlainControlSet controls;
    try {
      loadOptionsInto(controls, file);
      ADD_FAILURE() << file;
    } catch (const OptionsFileError& e) {
      // Loading reports "Cannot open file", unlike the "Cannot create file" of saving, followed by
      // the path and the reason.
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file.string() + "\". " + reason);
    }
  }
  ::alarm(0);
}

// A missing file is an error, not a silent load of nothing.
TEST_F(OptionsFileOnDisk, LoadingAMissingFileFails) {
  PlainControlSet controls;
  EXPECT_THROW(loadOptionsInto(controls, dir_ / "none.opt"), OptionsFileError);
}

}  // namespace
}  // namespace gw::options_file
