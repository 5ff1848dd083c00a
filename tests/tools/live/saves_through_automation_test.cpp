// A document saved through automation to a place that cannot take it: a directory, a device, a
// FIFO, a missing or read-only folder, a full file system, links that end nowhere useful. Each
// is a clear automation error; the document's own file stays as it was and Save still writes
// there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/automation.h"
#include "platform/bus/program_client.h"
#include "platform/text.h"
#include "tests/support/private_bus.h"

namespace gw::bus {
namespace {

namespace fs = std::filesystem;
using gw::testing::ChildProgram;
using ::testing::HasSubstr;

// One program to run the tests against: how to start it, the ProgID and bus name it answers under,
// the application property that gives the open document, and the extension its documents are saved
// with.
struct ServingProgram {
  const char* what;
  std::vector<std::string> argv;
  const char* progId;
  const char* busName;
  const char* document;  // the member that answers the open document
  const char* extension;
};

// gtest prints a parameter with this in failure messages; printing only what keeps them to one
// word instead of the whole struct.
void PrintTo(const ServingProgram& p, std::ostream* out) {
  *out << p.what;
}

// The first two entries are always present; the other two are added only when GW_GRIDWELL_CAD is
// defined at build time, and that branch also uses GW_GRIDWELL_SHEET.
std::vector<ServingProgram> servingPrograms() {
  std::vector<ServingProgram> programs = {
      {"standin_server_drawing",
       {GW_STANDIN_SERVER, "--cad"},
       "AutoCAD.Application",
       "org.gridwell.progid.autocad.application",
       "ActiveDocument",
       ".dxf"},
      {"standin_server_workbook",
       {GW_STANDIN_SERVER, "--new-sheet"},
       "Excel.Application",
       "org.gridwell.progid.excel.application",
       "ActiveWorkbook",
       ".xlsx"},
  };
#ifdef GW_GRIDWELL_CAD
  // Same ProgID, bus name, document member and extension as the first entry, so each test body
  // runs unchanged against it.
  programs.push_back({"gridwell_cad",
                      {GW_GRIDWELL_CAD, "--no-mouse"},
                      "AutoCAD.Application",
                      "org.gridwell.progid.autocad.application",
                      "ActiveDocument",
                      ".dxf"});
  programs.push_back({"gridwell_sheet",
                      {GW_GRIDWELL_SHEET},
                      "Excel.Application",
                      "org.gridwell.progid.excel.application",
                      "ActiveWorkbook",
                      ".xlsx"});
#endif
  return programs;
}

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string, which
// the tests read as nothing having been written.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavesThroughAutomation : public ::testing::TestWithParam<ServingProgram> {
 protected:
  // Order matters: the environment, the bus and the folder are set up before the child starts, and
  // no automation call is made until its bus name has an owner.
  void SetUp() override {
    // Set before the child starts, so a Qt program that inherits this environment runs without a
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    useSessionBus();
    // A folder of each test's own: ctest runs them side by side.
    folder_ = fs::path(::testing::TempDir()) /
              ("saves-" + std::string(GetParam().what) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid()));
    // Clears leftovers from an earlier run with the same name, which would otherwise show up in
    // the directory listing compared at the end of the first test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    program_ = std::make_unique<ChildProgram>(GetParam().argv, bus_.folder());
    // Polls the bus for the name, sleeping 5 ms between tries; if that fails, the child's error
    // output is printed and the test stops here.
    ASSERT_TRUE(
        gw::testing::waitUntil([&] { return gw::testing::nameHasOwner(GetParam().busName); },
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }))
        << program_->errorOutput();
  }
  void TearDown() override {
    forgetProgramConnections();
    program_.reset();
    std::error_code ec;
    // Write permission is given back first: without it remove_all cannot delete entries inside the
    // read-only folder. The error_code overloads keep cleanup from throwing when SetUp stopped
    // early.
    fs::permissions(folder_ / "read-only", fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }

  // For example, path("own") on a .dxf program gives folder_/own.dxf.
  fs::path path(const std::string& name) const { return folder_ / (name + GetParam().extension); }
  // Automation calls take the path as UTF-16 text inside a Variant.
  static Variant text(const fs::path& p) { return Variant(utf8ToUtf16(p.string())); }

  // Sets the program's largest file size (RLIM_INFINITY for none).
  void limitFileSize(rlim_t bytes) {
    rlimit limit{bytes, bytes};
    rlimit old{};
    ASSERT_EQ(prlimit(program_->pid(), RLIMIT_FSIZE, nullptr, &old), 0);
    // Only the soft limit moves; if the hard limit were lowered to 512 as well, an unprivileged
    // process could not raise it again with RLIM_INFINITY afterwards.
    limit.rlim_max = old.rlim_max;
    ASSERT_EQ(prlimit(program_->pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
  }

  // Declared before program_, so the bus is built before the child and destroyed after it.
  gw::testing::PrivateBus bus_;
  fs::path folder_;
  std::unique_ptr<ChildProgram> program_;
};

TEST_P(SavesThroughAutomation, AnUnfitTargetIsAClearErrorAndTheDocumentsFileStaysAsItWas) {
  const Variant document = getActiveObject(GetParam().progId).get(GetParam().document);
  const fs::path own = path("own");
  // A first save to the document's own file gives the reference contents that every refused save
  // below must leave byte for byte.
  document.call("SaveAs", {text(own)});
  const std::string saved = contents(own);
  ASSERT_FALSE(saved.empty());

  fs::create_directory(path("folder"));
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", path("link-to-device"));
  // The two links point at each other, so resolving either one never ends at a file.
  fs::create_symlink(path("loop-b"), path("loop-a"));
  fs::create_symlink(path("loop-a"), path("loop-b"));
  fs::create_directory(folder_ / "read-only");
  // Read and search but no write for the owner: creating x.out inside fails for any user but the
  // superuser.
  fs::permissions(folder_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    fs::path target;
    const char* error;
  } cases[] = {
      {path("folder"), "it is a directory, not a file"},
      {"/dev/null", "it is a character device, not a file"},
      {path("fifo"), "it is a FIFO, not a file"},
      {folder_ / "missing" / "x.out", "No such file or directory"},
      {path("link-to-device"), "it is a symbolic link to a character device, not a file"},
      {path("loop-a"), "symbolic links"},
      {folder_ / "read-only" / "x.out", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    // The superuser writes into a read-only folder all the same.
    if (geteuid() == 0 && c.target.parent_path() == folder_ / "read-only") continue;
    // ADD_FAILURE does not stop the test, so a target that saves is reported and the loop goes on
    // to the next case.
    try {
      document.call("SaveAs", {text(c.target)});
      ADD_FAILURE() << "saved";
    } catch (const AutomationError& e) {
      EXPECT_THAT(e.what(), HasSubstr("cannot save " + c.target.string()));
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
  // The refused targets are unchanged: the folder is still empty, the FIFO is still a FIFO, and
  // the missing folder was not created.
  EXPECT_TRUE(fs::is_directory(path("folder")) && fs::is_empty(path("folder")));
  EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);
  EXPECT_FALSE(fs::exists(folder_ / "missing"));

  // A full file system (a file size limit here): the write fails, the old file is whole.
  limitFileSize(512);
  try {
    document.call("SaveAs", {text(own)});
    ADD_FAILURE() << "saved past the file size limit";
  } catch (const AutomationError& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot save " + own.string()));
    EXPECT_THAT(e.what(), HasSubstr("File too large"));
  }
  limitFileSize(RLIM_INFINITY);
  // By default a process that goes past RLIMIT_FSIZE gets SIGXFSZ and is killed; this checks that
  // the child survived the refused write.
  EXPECT_TRUE(program_->running());
  EXPECT_EQ(contents(own), saved);

  // Nothing else was left beside the targets, and Save still writes to the document's own file.
  std::vector<std::string> names;
  // Any temporary or partial file left by a failed save would appear here as an extra name.
  for (const auto& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"fifo",   "folder", "link-to-device", "loop-a",
                                       "loop-b", "own",    "read-only"};
  // Every entry except read-only was named through path() and so carries the extension.
  for (std::string& n : expected)
    if (n != "read-only") n += GetParam().extension;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // The failed SaveAs calls must not have renamed the document.
  EXPECT_EQ(document.get("Name").toUtf8(), own.filename().string());
  // With the file gone, non-empty contents after Save can only come from Save writing to the
  // document's own path.
  fs::remove(own);
  document.call("Save", {});
  EXPECT_FALSE(contents(own).empty());
}

TEST_P(SavesThroughAutomation, ALinkToAFileSavesIntoTheFileItEndsAt) {
  const Variant document = getActiveObject(GetParam().progId).get(GetParam().document);
  const fs::path own = path("own");
  std::ofstream(own) << "old";
  // The link's target is relative to its own folder, so it resolves to own.
  fs::create_symlink(own.filename(), path("link"));
  document.call("SaveAs", {text(path("link"))});
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_NE(contents(own), "old");
}

// Each instantiated test takes its program's what as its name suffix.
INSTANTIATE_TEST_SUITE_P(Programs, SavesThroughAutomation, ::testing::ValuesIn(servingPrograms()),
                         [](const auto& program) { return std::string(program.param.what); });

}  // namespace
}  // namespace gw::bus
