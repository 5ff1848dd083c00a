#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "codecs/options_file/options_file.h"
#include "codecs/options_file/plain_controls.h"
#include "standins/cad/application.h"
#include "standins/cad/file/drawing_file.h"
#include "tests/tools/cli_fixture.h"

namespace gw::cli {
namespace {

namespace fs = std::filesystem;

using CliOptionsTest = test::CliTest;

TEST_F(CliOptionsTest, AnOptionsFileSetsTheControlsAndSetChangesThemFurther) {
  options_file::PlainControlSet controls;
  controls["CBXBorderThick"].setChecked(true);
  controls["EditThick"].setText("0.9");
  controls["EditThin"].setText("0.4");
  fs::path options = dir / "gridwell.opt";
  options_file::saveOptionsFrom(controls, options);

  fs::path drawing = dir / "out.dxf";
  ASSERT_EQ(run({"excel2cad", "--sheet", sheet, "--out", drawing.string(), "--pick", "0,100",
                 "--pick", "200,0", "--options", options.string(), "--set", "EditThin=0.05"}),
            kConverted)
      << errors;

  auto app = cad::Application::create();
  auto file = cad::file::DrawingFile::open(app, drawing);
  // A set keeps each distinct start width once, however many polylines use it.
  std::set<double> widths;
  for (const auto& e : app->drawing().entities())
    if (e.isPolyline()) widths.insert(e.vertices.front().startWidth);
  // Thin from --set, medium as the window starts, thick from the file.
  EXPECT_EQ(widths, (std::set<double>{0.05, 0.15, 0.9}));
}

TEST_F(CliOptionsTest, ADamagedOptionsFileIsAnErrorNamingIt) {
  fs::path options = dir / "broken.opt";
  // A short file that the options reader is expected to reject.
  std::ofstream(options, std::ios::binary) << "\x08\x00\x00\x00"
                                              "EditThin";
  fs::path drawing = dir / "out.dxf";
  EXPECT_EQ(run({"excel2cad", "--sheet", sheet, "--out", drawing.string(), "--pick", "0,100",
                 "--pick", "200,0", "--options", options.string()}),
            kFailed);
  EXPECT_THAT(errors, ::testing::HasSubstr(options.string()));
  EXPECT_FALSE(fs::exists(drawing));
}

TEST_F(CliOptionsTest, ManualWritesTheCarriedDocument) {
  fs::path doc = dir / "manual.doc";
  ASSERT_EQ(run({"manual", doc.string()}), kConverted) << errors;
  std::ifstream in(doc, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  // Only the first eight bytes are compared, against a fixed signature.
  EXPECT_EQ(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  EXPECT_EQ(run({"manual"}), kUsage);
}

}  // namespace
}  // namespace gw::cli
