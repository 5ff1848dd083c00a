// What a run of gridwell-cli may write: never over an input of another kind, never into what
// is no file, nothing at all once Ctrl-C was pressed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "tests/tools/cli_fixture.h"

namespace gw::cli {
namespace {

namespace fs = std::filesystem;
using test::CliTest;
using ::testing::HasSubstr;

// Adds nothing to CliTest; it groups the tests of where `--out` may point.
class OutputTest : public CliTest {};

TEST_F(OutputTest, AnInputOfAnotherKindIsNeverTheOutputEvenThroughALink) {
  copy(sheet, dir / "m.xlsx");
  copy(documents + "/survey.dxf", dir / "d.dxf");
  copy(documents + "/site-notes.txt", dir / "t.txt");
  std::ofstream(dir / "o.opt") << "";
  // The hard link and the relative symlink give the sheet and the drawing other names. The refusal
  // has to reach the file itself, not just compare the paths as written.
  fs::create_hard_link(dir / "m.xlsx", dir / "hard.xlsx");
  fs::create_symlink("d.dxf", dir / "soft.dxf");
  const std::string m = (dir / "m.xlsx").string(), d = (dir / "d.dxf").string(),
                    t = (dir / "t.txt").string(), o = (dir / "o.opt").string();
  struct Case {
    std::vector<std::string> args;
    const char* flag;
  };
  // Each line aims `--out` at one input, and the error must name the flag that gave that file.
  // `--options` counts as an input too.
  const Case cases[] = {
      {{"excel2cad", "--sheet", m, "--out", m}, "--sheet"},
      {{"excel2cad", "--sheet", m, "--out", (dir / "hard.xlsx").string()}, "--sheet"},
      {{"cad2excel", "--drawing", d, "--out", (dir / "soft.dxf").string()}, "--drawing"},
      {{"word2cad", "--text", t, "--out", t}, "--text"},
      {{"excel2cad", "--sheet", m, "--options", o, "--out", o}, "--options"},
  };
  // Links share their targets' contents, so these four files cover hard.xlsx and soft.dxf as well.
  const std::string before[] = {contents(m), contents(d), contents(t), contents(o)};
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The fixture's picks complete each line, so only its `--out` is at fault.
    args.insert(args.end(), picks.begin(), picks.end());
    EXPECT_EQ(run(args), kUsage) << errors;
    EXPECT_THAT(errors, HasSubstr(std::string("is the file given to ") + c.flag));
  }
  const std::string after[] = {contents(m), contents(d), contents(t), contents(o)};
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
  // Six names: m.xlsx, d.dxf, t.txt, o.opt, hard.xlsx and soft.dxf.
  EXPECT_EQ(names().size(), 6u);  // no temporary left either
}

// An excel2cad run reading `--drawing` d.dxf may write its result back to that same drawing.
TEST_F(OutputTest, TheInputOfItsOwnKindIsUpdatedInPlace) {
  copy(documents + "/survey.dxf", dir / "d.dxf");
  const std::string d = (dir / "d.dxf").string();
  const std::uintmax_t before = fs::file_size(d);
  std::vector<std::string> args = {"excel2cad", "--sheet", sheet, "--drawing", d, "--out", d};
  args.insert(args.end(), picks.begin(), picks.end());
  ASSERT_EQ(run(args), kConverted) << errors;
  // A larger file shows the converted table was written into the drawing that was read.
  EXPECT_GT(fs::file_size(d), before);
  EXPECT_EQ(names(), std::vector<std::string>{"d.dxf"});
}

TEST_F(OutputTest, WhatIsNoFileIsRefusedBeforeAnythingIsRead) {
  // A FIFO, a directory and a path under a folder that does not exist: none of them is a file that
  // `--out` can replace.
  ASSERT_EQ(::mkfifo((dir / "pipe.dxf").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.dxf");
  fs::create_directory(dir / "book.xlsx");
  const std::pair<std::string, std::string> cases[] = {
      {"pipe.dxf", "it is a FIFO, not a file"},
      {"folder.dxf", "it is a directory, not a file"},
      {"missing/out.dxf", "cannot create a file beside it (No such file or directory)"},
  };
  for (const auto& [out, reason] : cases) {
    // The sheet is no workbook: had it been read, the run would have failed on it.
    EXPECT_EQ(run({"excel2cad", "--sheet", (dir / "book.xlsx").string(), "--out",
                   (dir / out).string(), "--pick", "0,1", "--pick", "1,0"}),
              kUsage);
    EXPECT_THAT(errors, HasSubstr("--out: cannot save " + (dir / out).string() + ": " + reason));
  }
  // The refused run left the FIFO in place and did not turn it into a regular file.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.dxf"));
}

TEST_F(OutputTest, ALinkAnotherUserPlantedIsRefusedNamedAndItsTargetKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner takes a privileged process";
  // An owner no account has, as another user of a shared folder would be.
  constexpr uid_t kStranger = 54321;
  const fs::path victim = dir / "theirs.dxf";
  std::ofstream(victim) << "their drawing";
  // Changing ownership needs the privileged process checked above. The target becomes another
  // user's file.
  ASSERT_EQ(::chown(victim.c_str(), kStranger, kStranger), 0);
  const fs::path planted = dir / "out.dxf";
  fs::create_symlink(victim, planted);
  // lchown changes the link's own owner and leaves its target alone.
  ASSERT_EQ(::lchown(planted.c_str(), kStranger, kStranger), 0);

  std::vector<std::string> args = {"excel2cad", "--sheet", sheet, "--out", planted.string()};
  args.insert(args.end(), picks.begin(), picks.end());
  EXPECT_EQ(run(args), kUsage);
  EXPECT_THAT(errors,
              HasSubstr("the symbolic link " + planted.string() + " belongs to another user"));
  // Neither the target's contents nor its owner changed, and the planted link was neither
  // followed, replaced nor removed.
  EXPECT_EQ(contents(victim), "their drawing");
  struct stat st {};
  ASSERT_EQ(::stat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kStranger);
  EXPECT_TRUE(fs::is_symlink(planted));
}

// Ctrl-C, pressed as the run reaches a phase.
class CtrlC : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    // Installed after the base SetUp and before any run, so SIGINT reaches the tool's handler.
    installInterruptHandler();
  }
  void pressIn(RunPhase phase) {
    // std::raise delivers SIGINT on the current thread, here when the run reaches the chosen
    // phase.
    onPhase = [phase](RunPhase now) {
      if (now == phase) std::raise(SIGINT);
    };
  }
  // The same d.dxf is read and written, so any partial write would show in its contents.
  std::vector<std::string> args() const {
    std::vector<std::string> a = {"excel2cad",
                                  "--sheet",
                                  sheet,
                                  "--drawing",
                                  (dir / "d.dxf").string(),
                                  "--out",
                                  (dir / "d.dxf").string()};
    a.insert(a.end(), picks.begin(), picks.end());
    return a;
  }
};

TEST_F(CtrlC, WhileReadingOrWritingEndsAtOnceWithNothingWritten) {
  copy(documents + "/survey.dxf", dir / "d.dxf");
  const std::string before = contents(dir / "d.dxf");
  for (RunPhase phase : {RunPhase::Loading, RunPhase::Saving}) {
    pressIn(phase);
    // EXPECT_EXIT runs the statement in a child process, so only the file checks below run here.
    // The parentheses are escaped because the message is matched as a regular expression.
    EXPECT_EXIT(run(args()), ::testing::ExitedWithCode(kNotConverted), "cancelled \\(Ctrl-C\\)");
    EXPECT_EQ(contents(dir / "d.dxf"), before);
    EXPECT_EQ(names(), std::vector<std::string>{"d.dxf"});
  }
}

TEST_F(CtrlC, WhileConvertingCancelsTheRunWithNothingWritten) {
  copy(documents + "/survey.dxf", dir / "d.dxf");
  const std::string before = contents(dir / "d.dxf");
  pressIn(RunPhase::Converting);
  // During conversion, Ctrl-C ends the run with kNotConverted instead of exiting the process.
  EXPECT_EQ(run(args()), kNotConverted);
  EXPECT_THAT(errors, HasSubstr("ended without converting: cancelled"));
  EXPECT_EQ(contents(dir / "d.dxf"), before);
  EXPECT_EQ(names(), std::vector<std::string>{"d.dxf"});
  // The next run is not cancelled by the last one's Ctrl-C.
  onPhase = nullptr;
  EXPECT_EQ(run(args()), kConverted) << errors;
}

}  // namespace
}  // namespace gw::cli
