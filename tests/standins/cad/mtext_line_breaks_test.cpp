#include "standins/cad/mtext_line_breaks.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace gw::cad {
namespace {

// Glyphs written as letters: 'a' a narrow glyph 1 wide, 'C' a full-width glyph 2 wide, ' ' a
// space 1 wide, '\t' a tab reaching stops 4 apart.
class LetterGlyphs {
 public:
  struct Glyph {
    double width = 0.0;
    bool space = false;
    bool fullWidth = false;
    double tabStop = 0.0;
  };

  explicit LetterGlyphs(std::string_view letters) : letters_(letters) {}
  std::size_t size() const { return letters_.size(); }
  Glyph operator[](std::size_t i) const {
    switch (letters_[i]) {
      case ' ':
        return {1.0, true, false, 0.0};
      case '\t':
        return {0.0, true, false, 4.0};
      case 'C':
        return {2.0, false, true, 0.0};
      default:
        return {1.0, false, false, 0.0};
    }
  }

 private:
  std::string_view letters_;
};

// Tabs reach their stop from where they stand on their line, spaces before them counted; the
// spaces that open a paragraph stay on its first line, with at least one glyph after them.
TEST(MTextLineBreaks, TabsReachTheirStopAndOpeningSpacesStayOnTheFirstLine) {
  const struct {
    std::string_view glyphs;
    double limit;
    std::vector<WrappedLine> lines;
  } cases[] = {
      {"a\ta", 0.0, {{0, 3, 5}}},
      {"a \ta", 0.0, {{0, 4, 5}}},
      {"aaaa\ta", 0.0, {{0, 6, 9}}},
      {"aa\taa", 5.0, {{0, 2, 2}, {3, 5, 2}}},
      {"aaa\taa", 4.0, {{0, 3, 3}, {4, 6, 2}}},
      {"\ta", 5.0, {{0, 2, 5}}},
      {"  aaaa", 3.0, {{0, 3, 3}, {3, 6, 3}}},
      {"aC a", 2.5, {{0, 1, 1}, {1, 2, 2}, {3, 4, 1}}},
      {" \t ", 2.0, {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<WrappedLine> lines;  // as wrapped
    wrapParagraph(LetterGlyphs(c.glyphs), c.limit,
                  [&](const WrappedLine& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), c.lines.size()) << '"' << c.glyphs << "\" at " << c.limit;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].first, c.lines[i].first) << '"' << c.glyphs << "\" line " << i;
      EXPECT_EQ(lines[i].last, c.lines[i].last) << '"' << c.glyphs << "\" line " << i;
      EXPECT_NEAR(lines[i].width, c.lines[i].width, 1e-6) << '"' << c.glyphs << "\" line " << i;
    }
  }
}

}  // namespace
}  // namespace gw::cad
