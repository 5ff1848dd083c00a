// The drawing the program has open: its file, its name, whether it changed, and saving it
// from the menu or through the document's Save and SaveAs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/automation.h"
#include "platform/text.h"
#include "programs/cad/core/open_drawing.h"
#include "standins/cad/dxf/dxf_error.h"
#include "standins/cad/interactive_picks.h"

namespace gw::programs::cad {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, which is removed again after the test.
class OpenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name make the folder name, so different tests, and runs with
    // different seeds, never share a folder.
    dir = fs::temp_directory_path() /
          ("gw-open-drawing-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left from an earlier run with the same seed.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Reaches the document through the application's automation Variant, as an outside caller would.
  static Variant document(const OpenDrawing& d) {
    return d.application()->asVariant().get("ActiveDocument");
  }
  // Reads the file as raw bytes so that contents can be compared exactly.
  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
};

TEST_F(OpenDrawingTest, ANewDrawingIsSavedThroughAutomationAndOpenedAgain) {
  auto picks = std::make_shared<gw::cad::InteractivePicks>();
  auto drawing = OpenDrawing::create({picks, "16.2s"});
  int saves = 0;
  drawing->setSavedNotice([&] { ++saves; });
  // A new drawing is called Drawing1.dxf, has no path and starts unmodified. Its Version comes
  // from the options it was created with.
  EXPECT_EQ(drawing->name(), u"Drawing1.dxf");
  EXPECT_FALSE(drawing->path());
  EXPECT_FALSE(drawing->modified());
  EXPECT_EQ(drawing->application()->asVariant().get("Version").toUtf8(), "16.2s");

  Variant doc = document(*drawing);
  doc.get("ModelSpace").call("AddText", {u"图号", Variant(makePoint(1, 2)), 2.5});
  EXPECT_TRUE(drawing->modified());
  // Save without a path raises kNoFileYetMessage. SaveAs then sets the path and name, clears the
  // modified mark and fires the saved notice once.
  try {
    doc.call("Save");
    FAIL() << "a new drawing has no file yet";
  } catch (const AutomationError& e) {
    EXPECT_EQ(std::string(e.what()), kNoFileYetMessage);
  }
  const fs::path target = dir / "新图.dxf";
  doc.call("SaveAs", {utf8ToUtf16(target.string())});
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(drawing->modified());
  EXPECT_EQ(drawing->path(), target);
  EXPECT_EQ(doc.get("Name").toUtf8(), "新图.dxf");

  doc.get("ModelSpace").call("AddText", {u"second", Variant(makePoint(1, 8)), 2.5});
  doc.call("Save");
  EXPECT_EQ(saves, 2);
  // The first drawing is released before the file is opened a second time.
  drawing.reset();

  auto again = OpenDrawing::open(target, {picks, std::nullopt});
  EXPECT_EQ(again->application()->drawing().size(), 2u);
  EXPECT_EQ(again->application()->drawing().entity(0).text.contents, u"图号");
  EXPECT_EQ(again->name(), u"新图.dxf");
  EXPECT_FALSE(again->modified());
  // The picks object is shared, so a point given to it answers GetPoint in the reopened drawing.
  picks->give({3, 4, 0});
  EXPECT_EQ(document(*again).get("Utility").call("GetPoint").array().toDoubles(),
            (std::vector<double>{3, 4, 0}))
      << "the program's picks serve every drawing";
}

// SaveAs onto a path that is a directory fails. The path stays a.dxf, the modified mark stays, and
// a.dxf keeps its earlier bytes.
TEST_F(OpenDrawingTest, AFailedSaveKeepsTheFileAndTheModifiedMark) {
  auto drawing = OpenDrawing::create({});
  drawing->saveTo(dir / "a.dxf");
  const std::string before = bytes(dir / "a.dxf");
  document(*drawing).get("ModelSpace").call("AddText", {"x", Variant(makePoint(0, 0)), 1.0});
  fs::create_directories(dir / "folder.dxf");
  EXPECT_THROW(document(*drawing).call("SaveAs", {utf8ToUtf16((dir / "folder.dxf").string())}),
               AutomationError);
  EXPECT_TRUE(drawing->modified());
  EXPECT_EQ(drawing->path(), dir / "a.dxf");
  EXPECT_EQ(bytes(dir / "a.dxf"), before);
}

TEST_F(OpenDrawingTest, ADamagedFileRaisesAndMakesNothing) {
  // Group code 10 must hold a number, so "abc" raises DxfError. A missing file raises some
  // std::exception.
  std::ofstream(dir / "bad.dxf") << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n";
  EXPECT_THROW(OpenDrawing::open(dir / "bad.dxf", {}), gw::cad::dxf::DxfError);
  EXPECT_THROW(OpenDrawing::open(dir / "missing.dxf", {}), std::exception);
}

}  // namespace
}  // namespace gw::programs::cad
