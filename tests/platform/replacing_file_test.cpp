// Saving through a temporary file: what may be replaced, links, permissions, and what a failed
// or killed save leaves behind.
#include "platform/files/replacing_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>

#include "platform/files/temporary_names.h"
#include "tests/support/temp_folder.h"

namespace gw::files {
namespace {

namespace fs = std::filesystem;
using gw::testing::TempFolderTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// TemporaryFolderTest supplies dir_ and the write, contents and names helpers; names() lists dir_
// and is compared against sorted lists throughout.
class ReplacingFileTest : public TempFolderTest {};

// A Unix socket bound at `path`, closed again (the name stays).
void makeSocket(const fs::path& path) {
  // Binding a Unix socket creates a socket node at the path; only the descriptor is closed, so the
  // node stays for the test to save over.
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // address is zero-initialised and at most one byte less than sun_path is copied, so the path
  // stays terminated even if it is cut.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // A failed ASSERT here returns only from this helper, which is why the caller checks fs::exists
  // afterwards.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// lstat describes a symbolic link itself rather than what it points to, so the test can tell that
// the target kept its kind.
mode_t typeOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & S_IFMT;
}

TEST_F(ReplacingFileTest, ATargetThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false when this machine cannot make it
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"folder", [](const fs::path& p) { return fs::create_directory(p); }, "a directory"},
      {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "a FIFO"},
      {"socket",
       [](const fs::path& p) {
         makeSocket(p);
         return fs::exists(p);
       },
       "a socket"},
      // The null device's numbers; only a privileged process may make the node.
      {"device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir_ / c.name;
    if (!c.make(target)) continue;
    const mode_t before = typeOf(target);
    try {
      ReplacingFile file(target);
      ADD_FAILURE() << "accepted";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()),
                "cannot save " + target.string() + ": it is " + c.kind + ", not a file");
    }
    EXPECT_EQ(typeOf(target), before);
    // Through a symbolic link the same.
    const fs::path link = dir_ / (std::string(c.name) + "-link");
    fs::create_symlink(target, link);
    // Following the link reaches the same non-file, so the save fails and the link is left as it
    // was.
    EXPECT_THROW(replaceFile(link, "x"), SaveError);
    EXPECT_EQ(typeOf(target), before);
    EXPECT_TRUE(fs::is_symlink(link));
  }
  // Each kind that was made leaves its target and its link and no temporary; the count assumes
  // that the folder, FIFO and socket were made, and it counts the device pair only when mknod
  // succeeded.
  EXPECT_EQ(names().size(), 2 * cases.size() - (fs::exists(dir_ / "device") ? 0 : 2));
}

TEST_F(ReplacingFileTest, ASymbolicLinkIsFollowedAndTheFileItEndsAtReplacedWithItsPermissions) {
  fs::create_directory(dir_ / "real");
  const fs::path real = dir_ / "real" / "table.dxf";
  write(real, "old");
  ::chmod(real.c_str(), 0640);
  // A relative link is resolved from the folder that holds it, dir_, so the chain table.dxf,
  // first, real/table.dxf ends inside real.
  fs::create_symlink("real/table.dxf", dir_ / "first");  // relative, through a second link
  fs::create_symlink(dir_ / "first", dir_ / "table.dxf");

  ReplacingFile file(dir_ / "table.dxf");
  EXPECT_EQ(file.replacedFile(), real);
  file.write(std::string_view("new drawing"));
  file.commit();

  EXPECT_EQ(contents(real), "new drawing");
  EXPECT_TRUE(fs::is_symlink(dir_ / "table.dxf"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "first"));
  struct stat st {};
  ::stat(real.c_str(), &st);
  // The mode 0640 set on the old file carries over to the new one.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_THAT(names(), ElementsAre("first", "real", "table.dxf"));
  EXPECT_THAT(fs::directory_iterator(dir_ / "real")->path().filename(), "table.dxf");
}

// An owner and a group no account on this machine has: only a privileged process can give them.
constexpr uid_t kStranger = 54321;
constexpr gid_t kStrangersGroup = 54322;

struct stat statOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

TEST_F(ReplacingFileTest, ALinkOfAnotherUserOrInAFolderOfAnotherUserIsRefusedNamingIt) {
  // Giving a file or link another owner with chown or lchown needs root, so without root the whole
  // test is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner takes a privileged process";
  fs::create_directory(dir_ / "shared");
  const fs::path victim = dir_ / "victim.txt";
  write(victim, "the other user's file");
  ASSERT_EQ(::chown(victim.c_str(), kStranger, kStrangersGroup), 0);
  ::chmod(victim.c_str(), 0644);

  // Planted by another user in our folder.
  const fs::path planted = dir_ / "out.dxf";
  fs::create_symlink(victim, planted);
  ASSERT_EQ(::lchown(planted.c_str(), kStranger, kStrangersGroup), 0);
  // Our own link, but in a folder another user owns (and could swap the link in).
  const fs::path inShared = dir_ / "shared" / "out.xlsx";
  fs::create_symlink(victim, inShared);
  // The shared folder is handed to kStranger after the link is made in it, so the link is ours but
  // its folder is not.
  ASSERT_EQ(::chown((dir_ / "shared").c_str(), kStranger, kStrangersGroup), 0);
  // Through a link of ours that leads to the planted one: the planted link is named.
  const fs::path chain = dir_ / "chain.dxf";
  // chain is owned by us and points at the planted link; the error must name the planted link, not
  // chain.
  fs::create_symlink(planted, chain);

  const struct {
    fs::path target;
    fs::path named;
    const char* why;
  } cases[] = {
      {planted, planted, "belongs to another user"},
      {inShared, inShared, "lies in a folder of another user"},
      {chain, planted, "belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    try {
      replaceFile(c.target, "root's bytes");
      ADD_FAILURE() << "followed";
    } catch (const SaveError& e) {
      EXPECT_THAT(e.what(), HasSubstr("the symbolic link " + c.named.string() + " " + c.why));
    }
    EXPECT_TRUE(fs::is_symlink(c.target));
  }
  // The victim keeps both its contents and its owner, so nothing was written through any of the
  // links.
  EXPECT_EQ(contents(victim), "the other user's file");
  EXPECT_EQ(statOf(victim).st_uid, kStranger);
  EXPECT_THAT(names(), ElementsAre("chain.dxf", "out.dxf", "shared", "victim.txt"));
}

TEST_F(ReplacingFileTest, ARefusedLinkIsNotFollowedEvenWhenItIsTheSaversOwn) {
  write(dir_ / "passwd", "root:x:0:0");
  fs::create_symlink(dir_ / "passwd", dir_ / "gridwell.opt");
  try {
    // With LinkRule::RefuseLinks any symbolic link is refused, even one that the saver owns and
    // that points into its own folder.
    ReplacingFile file(dir_ / "gridwell.opt", LinkRule::RefuseLinks);
    ADD_FAILURE() << "followed";
  } catch (const SaveError& e) {
    EXPECT_THAT(e.what(), HasSubstr("it is a symbolic link, not a file"));
  }
  EXPECT_EQ(contents(dir_ / "passwd"), "root:x:0:0");
  EXPECT_TRUE(fs::is_symlink(dir_ / "gridwell.opt"));
}

TEST_F(ReplacingFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner takes a privileged process";
  const fs::path table = dir_ / "table.xlsx";
  write(table, "old");
  ASSERT_EQ(::chown(table.c_str(), kStranger, kStrangersGroup), 0);
  ::chmod(table.c_str(), 02640);  // set-group-id too, which a change of owner would clear
  // Through a link of ours, and directly.
  fs::create_symlink(table, dir_ / "link.xlsx");
  for (const char* target : {"table.xlsx", "link.xlsx"}) {
    SCOPED_TRACE(target);
    // Each round saves once directly and once through the link; both must keep the owner, the
    // group and the mode, including the set-group-id bit.
    replaceFile(dir_ / target, std::string("new ") + target);
    const struct stat st = statOf(table);
    EXPECT_EQ(contents(table), std::string("new ") + target);
    EXPECT_EQ(st.st_uid, kStranger);
    EXPECT_EQ(st.st_gid, kStrangersGroup);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
  }
}

TEST_F(ReplacingFileTest, ALinkToAMissingFileCreatesThatFile) {
  // The link is relative and dangling; saving through it creates made.xlsx in dir_ and leaves the
  // link in place.
  fs::create_symlink("made.xlsx", dir_ / "link.xlsx");
  replaceFile(dir_ / "link.xlsx", "book");
  EXPECT_EQ(contents(dir_ / "made.xlsx"), "book");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.xlsx"));
}

TEST_F(ReplacingFileTest, ALoopOfLinksIsAClearError) {
  fs::create_symlink(dir_ / "b", dir_ / "a");
  fs::create_symlink(dir_ / "a", dir_ / "b");
  try {
    // a and b point at each other, so resolution cannot end; the save must throw a SaveError that
    // mentions symbolic links.
    replaceFile(dir_ / "a", "x");
    FAIL() << "no error";
  } catch (const SaveError& e) {
    EXPECT_THAT(e.what(), HasSubstr("symbolic links"));
  }
}

TEST_F(ReplacingFileTest, AFailedWriteLeavesTheTargetAndNoTemporary) {
  write(dir_ / "out.dxf", "kept");
  // SIGXFSZ is ignored so that writing past the file size limit fails with an error the saver can
  // report, instead of ending the test process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // A limit of 1000 bytes against the 5000 written makes the write to the temporary fail partway.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(replaceFile(dir_ / "out.dxf", std::string(5000, 'x')), SaveError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(contents(dir_ / "out.dxf"), "kept");
  EXPECT_THAT(names(), ElementsAre("out.dxf"));
}

TEST_F(ReplacingFileTest, WhileWritingNoNamedTemporaryIsBesideTheTarget) {
  ReplacingFile file(dir_ / "out.dxf");
  if (!file.isUnnamed()) GTEST_SKIP() << "this file system has no unnamed files";
  file.write(std::string(100000, 'x'));
  // Even after 100000 bytes are written, the folder shows nothing until commit.
  EXPECT_TRUE(names().empty());
  file.commit();
  EXPECT_THAT(names(), ElementsAre("out.dxf"));
}

TEST_F(ReplacingFileTest, AProcessKilledWhileSavingLeavesOnlyTheOldFile) {
  write(dir_ / "out.xlsx", "old");
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    // The save runs in a child so the signal ends only the child; _exit is reached only if the
    // signal did not end it, which WIFSIGNALED then catches.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ReplacingFile file(dir_ / "out.xlsx");
      file.write(std::string(1 << 20, 'x'));
      ::raise(signal);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A save after the killed one leaves nothing of it behind either way.
    std::vector<std::string> left = names();
    // A named temporary left by the killed child belongs to an ended process, so the next save
    // removes it while writing the same old contents.
    if (left.size() > 1) {
      replaceFile(dir_ / "out.xlsx", "old");
      left = names();
    }
    EXPECT_THAT(left, ElementsAre("out.xlsx"));
    EXPECT_EQ(contents(dir_ / "out.xlsx"), "old");
  }
}

TEST_F(ReplacingFileTest, TemporariesOfEndedProcessesAreRemovedOnTheNextSave) {
  const std::size_t limit = nameLimitOf(dir_);
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = temporaryName("out.dxf", ended, 3, limit);
  const std::string live = temporaryName("out.dxf", ::getpid(), 99999, limit);
  const std::string otherTarget = temporaryName("other.dxf", ended, 1, limit);
  // These are a temporary of out.dxf by the ended process, one by this live process, and one of
  // another target by the ended process.
  for (const std::string& name : {stale, live, otherTarget}) write(dir_ / name, "half");
  write(dir_ / ".out.dxf.notes", "not ours");

  replaceFile(dir_ / "out.dxf", "new");

  // Only the ended process's temporary of out.dxf is removed; the dot file, the live temporary and
  // the other target's temporary stay.
  std::vector<std::string> expected = {".out.dxf.notes", live, otherTarget, "out.dxf"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
}

TEST_F(ReplacingFileTest, ANameOfTheLongestLengthCanBeSaved) {
  const std::size_t limit = nameLimitOf(dir_);
  // Chinese characters are three bytes each: the cut must not split one.
  std::string longest;
  while (longest.size() + 3 <= limit) longest += "表";
  longest.append(limit - longest.size(), 'x');
  ASSERT_EQ(longest.size(), limit);

  // The second save replaces a file whose name already fills the limit, so the temporary's name
  // has to fit within that limit too.
  replaceFile(dir_ / longest, "first");
  replaceFile(dir_ / longest, "second");
  EXPECT_EQ(contents(dir_ / longest), "second");
  EXPECT_THAT(names(), ElementsAre(longest));

  for (const std::string& target : {longest, std::string("short.dxf")}) {
    // Even with large writer and third values, the temporary name stays within the limit for both
    // a full-length target and a short one, and the writer is read back intact.
    const std::string name = temporaryName(target, 4194304, 4294967295u, limit);
    EXPECT_LE(name.size(), limit);
    EXPECT_EQ(writerOfTemporary(name, target, limit), 4194304);
  }
  // A temporary named for a.dxf is not taken as one of target a, so 0 comes back instead of a
  // writer.
  EXPECT_EQ(writerOfTemporary(temporaryName("a.dxf", 7, 0, limit), "a", limit), 0);
}

}  // namespace
}  // namespace gw::files
