/*
 * Merges texts that the grid placed in the same cell into one text per cell. The texts are grouped
 * by their (Row, Col) pair. Each group of two or more is ordered into lines by vertical position
 * and then left to right within a line. The group is then rebuilt as one record whose format runs
 * are shifted to their new positions, and the vector is compacted so that only each cell's first
 * text remains.
 */
#include "cad2excel/cell_joining.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gw::cad2excel {

namespace {

// Runs are shifted by the joined length after the separator. For example, with joined "ab" and
// separator " " the offset is 3, so a part run starting at 1 moves to 4.
void appendText(TACADTextitem& joined, const TACADTextitem& part, std::u16string_view separator) {
  joined.Text += separator;
  const auto offset = static_cast<std::int32_t>(joined.Text.size());
  joined.Text += part.Text;
  for (FormatRun run : part.Runs) {
    run.Start += offset;
    joined.Runs.push_back(run);
  }
}

// The texts of one cell in reading order, as one.
TACADTextitem joinCell(const TACADTexts& texts, std::vector<std::size_t> members) {
  // Higher Top comes first; the stable sort keeps equal tops in their index order.
  std::stable_sort(members.begin(), members.end(),
                   [&texts](std::size_t a, std::size_t b) { return texts[a].Top > texts[b].Top; });
  // Lines: a text belongs to the line above it when it reaches above that line's first text's
  // bottom edge.
  std::vector<std::vector<std::size_t>> lines;
  for (std::size_t index : members) {
    // Each text is compared with the current line's first text. For example, if that text has Top
    // 10 and Bottom 7, a text with Top 8 joins the line and one with Top 6 starts a new line.
    if (!lines.empty() && texts[index].Top > texts[lines.back().front()].Bottom)
      lines.back().push_back(index);
    else
      lines.push_back({index});
  }
  // The smallest index is the cell's first text in `texts`, which the caller keeps. Its record
  // supplies everything but the text and runs.
  TACADTextitem joined = texts[*std::min_element(members.begin(), members.end())];
  joined.Text.clear();
  joined.Runs.clear();
  bool first = true;
  for (std::vector<std::size_t>& line : lines) {
    std::stable_sort(line.begin(), line.end(), [&texts](std::size_t a, std::size_t b) {
      return texts[a].Left < texts[b].Left;
    });
    for (std::size_t k = 0; k < line.size(); ++k) {
      appendText(joined, texts[line[k]], first ? u"" : k == 0 ? u"\n" : u" ");
      first = false;
    }
  }
  return joined;
}

}  // namespace

std::string JoinedCellsStatus(std::size_t joinedCells) {
  return "完成制表. " + std::to_string(joinedCells) + "个单元格里有多个文字，已合并为一个.";
}

std::size_t JoinTextsInOneCell(TACADTexts& texts) {
  std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> cells;
  for (std::size_t i = 0; i < texts.size(); ++i) cells[{texts[i].Row, texts[i].Col}].push_back(i);
  // Every cell holds exactly one text, so nothing changes and the vector is untouched.
  if (cells.size() == texts.size()) return 0;

  std::size_t joinedCells = 0;
  std::vector<bool> removed(texts.size(), false);
  std::vector<std::pair<std::size_t, TACADTextitem>> joined;
  for (auto& [cell, members] : cells) {
    if (members.size() < 2) continue;
    ++joinedCells;
    // Every member is marked removed, and then the first one is restored to carry the joined text.
    for (std::size_t index : members) removed[index] = true;
    const std::size_t first = members.front();
    joined.emplace_back(first, joinCell(texts, std::move(members)));
    removed[first] = false;
  }
  for (auto& [index, text] : joined) texts[index] = std::move(text);
  TACADTexts kept;
  kept.reserve(texts.size());
  // The kept texts are copied in their old order, so surviving texts keep their relative
  // positions.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!removed[i]) kept.push_back(std::move(texts[i]));
  texts = std::move(kept);
  return joinedCells;
}

}  // namespace gw::cad2excel
