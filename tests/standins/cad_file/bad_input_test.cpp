// Damaged and foreign files: refused with a DxfError that names the file, and the
// application is left as it was, ready for another file.
#include <gtest/gtest.h>

#include "cad_file_fixture.h"
#include "standins/cad/dxf/dxf_error.h"

namespace gw::cad::file::test {
namespace {

// Replaces the first occurrence of from. If the sample lacks it, a logic_error fails the case
// rather than letting it test an unchanged file.
std::string withValue(std::string bytes, std::string_view from, std::string_view to) {
  std::size_t at = bytes.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + std::string(from));
  return bytes.replace(at, from.size(), to);
}

struct BadCase {
  const char* name;
  std::string bytes;
  const char* message;  // a fragment of what the error says
};

// Lets gtest print the case's name instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadInput : public CadFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, IsRefusedNamingTheFileAndLeavesTheApplicationAsItWas) {
  const BadCase& c = GetParam();
  writeBytes(in, c.bytes);
  auto app = Application::create();
  try {
    DrawingFile::open(app, in);
    FAIL() << "accepted";
  } catch (const dxf::DxfError& e) {
    EXPECT_EQ(e.source(), in.string());
    // rfind at position 0 checks that the message begins with the file path.
    EXPECT_EQ(std::string(e.what()).rfind(in.string(), 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
  // A refused open leaves the drawing empty, with no listener attached and the default document
  // name.
  EXPECT_EQ(app->drawing().size(), 0u);
  EXPECT_EQ(app->drawing().listener(), nullptr);
  EXPECT_EQ(app->asVariant().get("ActiveDocument").get("Name").toUtf8(), "Drawing1.dxf");
  // The same application must still accept a good file afterwards.
  writeBytes(in, sampleDrawing(Version::R2000));
  EXPECT_NO_THROW(DrawingFile::open(app, in));
}

// Built once, and shared by the withValue cases below as their unaltered base.
const std::string kSample = sampleDrawing(Version::R2000);

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"Empty", "", "empty"},
        BadCase{"Truncated", kSample.substr(0, kSample.size() / 2), "has no ENDSEC"},
        BadCase{"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not an integer"},
        BadCase{"Workbook", std::string("PK\x03\x04\x14\0\x06\0", 8), "not an integer"},
        BadCase{"LineEndIsNoNumber", withValue(kSample, " 11\n11.0\n", " 11\neleven\n"),
                "LINE 40: group code 11 should hold a number, not 'eleven'"},
        BadCase{"VertexIsNoNumber", withValue(kSample, " 10\n10.0\n", " 10\n1O.0\n"),
                "VERTEX 52: group code 10"},
        BadCase{"TextHeightIsNoNumber",
                withValue(kSample, " 40\n2.5\n  1\nHello", " 40\n\n  1\nHello"),
                "TEXT 70: group code 40"},
        BadCase{"AttachmentIsNoInteger", withValue(kSample, " 71\n     5\n", " 71\n5.5\n"),
                "MTEXT 80: group code 71 should hold an integer"},
        BadCase{"ColourIsNoInteger", withValue(kSample, " 62\n     3\n", " 62\nred\n"),
                "LINE 40: group code 62"},
        BadCase{"CircleRadiusIsNoNumber", withValue(kSample, " 40\n5.0\n", " 40\nnan\n"),
                "CIRCLE 90: group code 40"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CadFileTest, AMissingFileIsNamed) {
  auto app = Application::create();
  try {
    DrawingFile::open(app, dir / "nowhere.dxf");
    FAIL() << "opened";
  } catch (const dxf::DxfError& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere.dxf"), std::string::npos) << e.what();
  }
}

// Opening or creating needs a drawing with no entities.
TEST_F(CadFileTest, OpensOnlyIntoAnEmptyDrawingNotBoundToAFile) {
  writeBytes(in, sampleDrawing(Version::R2000));
  auto busy = Application::create();
  busy->drawing().addLine({0, 0}, {1, 1});
  EXPECT_THROW(DrawingFile::open(busy, in), std::logic_error);
  EXPECT_THROW(DrawingFile::create(busy), std::logic_error);

  auto bound = Application::create();
  DrawingFile first = DrawingFile::create(bound);
  EXPECT_THROW(DrawingFile::create(bound), std::logic_error);
  // Binding a file sets the drawing's listener. The bad-input test expects this listener to stay
  // null after a refused open.
  EXPECT_EQ(bound->drawing().listener() != nullptr, true);
}

TEST_F(CadFileTest, ASaveThatFailsLeavesTheTargetAsItWas) {
  OpenDrawing d = open(sampleDrawing(Version::R2000));
  // A directory at the target path makes the save fail, and the test then checks that the
  // directory is still there.
  std::filesystem::create_directory(dir / "target.dxf");  // a directory cannot be replaced
  EXPECT_THROW(d.file->save(dir / "target.dxf"), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target.dxf"));
  // Saving into directories that do not exist also throws.
  EXPECT_THROW(d.file->save(dir / "no" / "such" / "dir.dxf"), std::runtime_error);
}

}  // namespace
}  // namespace gw::cad::file::test
