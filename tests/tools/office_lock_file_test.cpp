// The LibreOffice lock file beside a document: who it names, and opening refused or forced.
#include "tools/office/lock_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace gw::office {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class LockFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is emptied and made again for each test, so a lock file from one test cannot
    // reach the next.
    folder_ = fs::path(::testing::TempDir()) / "office-lock";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(document()) << "workbook";
  }
  // The space and the non-ASCII characters check that the lock file name copies the document's
  // file name as it is.
  fs::path document() const { return folder_ / "材料 book.xlsx"; }
  // ofstream truncates, so each call replaces the whole lock file with one line.
  void lock(const std::string& line) { std::ofstream(lockFileOf(document())) << line; }
  fs::path folder_;
};

TEST_F(LockFile, IsNamedAfterTheDocumentBesideIt) {
  // The lock file sits in the document's folder and is named ".~lock." + file name + "#".
  EXPECT_EQ(lockFileOf(document()), folder_ / ".~lock.材料 book.xlsx#");
}

TEST_F(LockFile, NamesWhoHoldsTheDocumentWithWhatTheFileGives) {
  // Fields are separated by commas: a display name (an escaped "\," is a literal comma), user,
  // host, time, then a profile URL, ending in ";". The second case traces to name "Alice Liu, CAD"
  // first and "alice on desk7, since …" in parentheses. A name alone gives just the name; empty
  // fields or an empty file give no owner.
  const struct {
    const char* line;
    std::optional<std::string> owner;
  } cases[] = {
      {",alice,desk7,13.12.2026 21:04,file:///home/alice/.config/libreoffice/4;",
       "alice on desk7, since 13.12.2026 21:04"},
      {"Alice Liu\\, CAD,alice,desk7,13.12.2026 21:04,file:///x;",
       "Alice Liu, CAD (alice on desk7, since 13.12.2026 21:04)"},
      {"Alice,,,,;", "Alice"},
      {",,,,;", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    lock(c.line);
    EXPECT_EQ(lockOwner(lockFileOf(document())), c.owner);
  }
}

TEST_F(LockFile, OpeningIsRefusedNamingTheLockFileUnlessForced) {
  // With no lock file there is nothing to refuse: no exception and no note.
  EXPECT_EQ(clearForOpening(document(), false), std::nullopt);  // no lock file: nothing to say
  lock(",alice,desk7,13.12.2026 21:04,file:///x;");
  // A refusal throws DocumentLocked naming the lock file's path, its owner and the option that
  // overrides it, and leaves the lock file in place.
  try {
    clearForOpening(document(), false);
    FAIL() << "opened a locked document";
  } catch (const DocumentLocked& e) {
    EXPECT_THAT(e.what(), HasSubstr(lockFileOf(document()).string()));
    EXPECT_THAT(e.what(), HasSubstr("alice on desk7"));
    EXPECT_THAT(e.what(), HasSubstr("--force"));
  }
  EXPECT_TRUE(fs::exists(lockFileOf(document())));

  // Forcing removes the lock file and returns a note saying so; the document itself is kept.
  const std::optional<std::string> note = clearForOpening(document(), true);
  ASSERT_TRUE(note);
  EXPECT_THAT(*note, HasSubstr("removed its lock file " + lockFileOf(document()).string()));
  EXPECT_FALSE(fs::exists(lockFileOf(document())));
  EXPECT_TRUE(fs::exists(document()));
}

}  // namespace
}  // namespace gw::office
