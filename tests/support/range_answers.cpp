/*
 * Checks a worksheet's answers for multi-cell ranges against the answers of their single cells,
 * read through automation. CellAnswers caches each single cell's answer by row, column and member,
 * and expected folds those answers into one value with Common. Each of the four Disagreements
 * functions walks its ranges, compares the range's own answer with that value and collects one
 * text line per mismatch. An AutomationError also becomes a line instead of ending the run.
 * answerOf resolves dotted member paths one step at a time, and cellAddress and addressOf build
 * the A1 addresses the sheet's Range member takes.
 */
#include "tests/support/range_answers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "platform/automation_error.h"

namespace gw::testing {

namespace {

// Bijective base 26. Column 1 gives "A" and 26 gives "Z". Column 27 first yields (26 % 26) = 'A',
// then column becomes 26 / 26 = 1, which prepends 'A', giving "AA". Zero or a negative column
// gives an empty string.
std::string columnLetters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

// With absolute set, both parts get a "$": row 3, column 2 gives "$B$3". listDisagreements uses
// this form so it can compare with the addresses that MergeArea.Address reports.
std::string cellAddress(int row, int column, bool absolute = false) {
  const std::string dollar = absolute ? "$" : "";
  return dollar + columnLetters(column) + dollar + std::to_string(row);
}

// describe itself may raise. "?" lets a failure line still be built.
std::string shown(const Variant& v) {
  try {
    return v.describe();
  } catch (const AutomationError&) {
    return "?";
  }
}

// Folds answers into their common value: the value all give, Empty when they differ or none
// was given.
class Common {
 public:
  // The first answer is kept. Any later answer unequal to it sets mixed_, which never clears, so
  // one differing cell anywhere makes the result Empty.
  void add(const Variant& v) {
    if (!first_)
      first_ = v;
    else if (!(*first_ == v))
      mixed_ = true;
  }
  // An Empty Variant both when nothing was added and when the answers differed.
  Variant result() const { return first_ && !mixed_ ? *first_ : Variant(); }

 private:
  std::optional<Variant> first_;
  bool mixed_ = false;
};

// A reading that raised, as the text of a failure.
std::string raised(const std::string& what, const AutomationError& e) {
  return what + " raised: " + e.what();
}

// A border line member, "Borders(i).Property", split; nothing for another member.
std::optional<std::pair<int, std::string>> borderMember(const std::string& member) {
  // For "Borders(11).Weight", the prefix must match at position 0. The text up to the first ')'
  // gives 11, and everything after ")." gives "Weight".
  constexpr std::string_view kPrefix = "Borders(";
  if (member.rfind(kPrefix, 0) != 0) return std::nullopt;
  const std::size_t close = member.find(')');
  return std::pair{std::stoi(member.substr(kPrefix.size(), close - kPrefix.size())),
                   member.substr(close + 2)};
}

// Nine plain members, then four properties for each border index 5 to 12, so 9 + 8 × 4 = 41
// members.
std::vector<std::string> formatMembers() {
  std::vector<std::string> members = {"HorizontalAlignment", "VerticalAlignment", "WrapText",
                                      "HasFormula",          "MergeCells",        "Font.Size",
                                      "Font.Superscript",    "Font.Subscript",    "Font.Underline"};
  for (int index = 5; index <= 12; ++index)
    for (const char* property : {"LineStyle", "Weight", "ColorIndex", "Color"})
      members.push_back("Borders(" + std::to_string(index) + ")." + property);
  return members;
}

// The box, each of its rows and each of its columns, as a reader asks them.
std::vector<CellBox> readerRanges(const CellBox& box) {
  // The whole box always comes first. Rows are added only when there are two or more, and columns
  // likewise, so a single cell yields only itself and a 2×3 box yields 1 + 2 + 3 = 6 ranges.
  std::vector<CellBox> ranges = {box};
  if (box.bottom > box.top)
    for (int row = box.top; row <= box.bottom; ++row)
      ranges.push_back({row, box.left, row, box.right});
  if (box.right > box.left)
    for (int column = box.left; column <= box.right; ++column)
      ranges.push_back({box.top, column, box.bottom, column});
  return ranges;
}

}  // namespace

// Relative addresses only, with no "$", which is the form the Range member is asked with.
std::string addressOf(const CellBox& box) {
  std::string first = cellAddress(box.top, box.left);
  if (box.top == box.bottom && box.left == box.right) return first;
  return first + ":" + cellAddress(box.bottom, box.right);
}

// Splits member at each dot. In each step, arguments are read with stoi from just after '(' and
// after each comma; stoi stops at ')' or ',', so "Characters(2,1)" becomes step "Characters" with
// arguments 2 and 1. Each step is asked of the object the previous step returned, and the last
// step's answer is returned.
Variant answerOf(const Variant& range, const std::string& member) {
  Variant object = range;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = member.find('.', from);
    std::string step = member.substr(from, dot == std::string::npos ? dot : dot - from);
    std::vector<Arg> args;
    if (const std::size_t open = step.find('('); open != std::string::npos) {
      for (std::size_t at = open + 1; at < step.size(); at = step.find(',', at) + 1) {
        args.emplace_back(std::stoi(step.substr(at)));
        // Without this break, find would return npos, npos + 1 would wrap to 0, and the loop would
        // start over at the front of the step.
        if (step.find(',', at) == std::string::npos) break;
      }
      step.resize(open);
    }
    object = object.get(step, std::move(args));
    if (dot == std::string::npos) return object;
    from = dot + 1;
  }
}

Variant CellAnswers::range(const CellBox& box) const {
  return sheet_.get("Range", {addressOf(box)});
}

// Reads each (row, column, member) from the sheet only once. The returned reference stays valid
// after later insertions because std::map nodes do not move.
const Variant& CellAnswers::ofCell(int row, int column, const std::string& member) {
  auto key = std::tuple{row, column, member};
  auto found = answers_.find(key);
  if (found == answers_.end())
    found = answers_.emplace(key, answerOf(range({row, column, row, column}), member)).first;
  return found->second;
}

// Collects the relevant cell answers into Common. Edge lines take one column or row, and inside
// lines take pairs of neighbouring lines. For B2:D3 and Borders(11), the cells B2:C3 give their
// Borders(10) answers and C2:D3 their Borders(7) answers.
Variant CellAnswers::expected(const CellBox& box, const std::string& member) {
  Common common;
  auto addCells = [&](CellBox part, const std::string& cellMember) {
    for (int row = part.top; row <= part.bottom; ++row)
      for (int column = part.left; column <= part.right; ++column)
        common.add(ofCell(row, column, cellMember));
  };
  const auto border = borderMember(member);
  // Plain members, and border indexes up to 6, compare every cell of the box with the same member.
  if (!border || border->first <= 6) {
    addCells(box, member);
    return common.result();
  }
  const std::string& property = border->second;
  auto line = [&](int index) { return "Borders(" + std::to_string(index) + ")." + property; };
  const CellBox& b = box;
  switch (border->first) {
    case 7:
      addCells({b.top, b.left, b.bottom, b.left}, line(7));
      break;
    case 10:
      addCells({b.top, b.right, b.bottom, b.right}, line(10));
      break;
    case 8:
      addCells({b.top, b.left, b.top, b.right}, line(8));
      break;
    case 9:
      addCells({b.bottom, b.left, b.bottom, b.right}, line(9));
      break;
    case 11:
      // A single column has no inside vertical line, so nothing is added and the result is Empty.
      if (b.right > b.left) {
        addCells({b.top, b.left, b.bottom, b.right - 1}, line(10));
        addCells({b.top, b.left + 1, b.bottom, b.right}, line(7));
      }
      break;
    case 12:
      // Likewise, a single row leaves Borders(12) Empty.
      if (b.bottom > b.top) {
        addCells({b.top, b.left, b.bottom - 1, b.right}, line(9));
        addCells({b.top + 1, b.left, b.bottom, b.right}, line(8));
      }
      break;
  }
  return common.result();
}

// Every reader range is asked every member from formatMembers. An error on one pair is recorded
// and the loop goes on with the next pair.
Disagreements formatDisagreements(CellAnswers& cells, const CellBox& box) {
  Disagreements found;
  for (const CellBox& range : readerRanges(box)) {
    for (const std::string& member : formatMembers()) {
      const std::string what = addressOf(range) + "." + member;
      try {
        const Variant answer = answerOf(cells.range(range), member);
        const Variant expected = cells.expected(range, member);
        if (!(answer == expected))
          found.push_back(what + " is " + shown(answer) + ", its cells " + shown(expected));
      } catch (const AutomationError& e) {
        found.push_back(raised(what, e));
      }
    }
  }
  return found;
}

// Reads each character's four font properties once, through Characters(k, 1), and uses them as the
// reference for every longer span. Any error stops the whole cell and becomes a single line.
Disagreements characterDisagreements(const Variant& sheet, int row, int column) {
  Disagreements found;
  const std::string address = cellAddress(row, column);
  const Variant cell = sheet.get("Range", {address});
  const char* properties[] = {"Size", "Superscript", "Subscript", "Underline"};
  try {
    const std::u16string text = cell.get("Characters").get("Text").toString();
    const int count = static_cast<int>(text.size());
    // Each character's own font, then every span of two or more against them.
    std::vector<std::vector<Variant>> own(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k)
      for (const char* p : properties)
        own[static_cast<std::size_t>(k - 1)].push_back(
            cell.get("Characters", {k, 1}).get("Font").get(p));
    // start is 1-based like Characters. A span covering characters start to start + length − 1
    // folds their own answers for one property.
    auto commonOver = [&](int start, int length, std::size_t property) {
      Common common;
      for (int k = start; k < start + length; ++k)
        common.add(own[static_cast<std::size_t>(k - 1)][property]);
      return common.result();
    };
    auto checkFont = [&](const Variant& font, int start, int length, const std::string& what) {
      for (std::size_t p = 0; p < std::size(properties); ++p) {
        const Variant answer = font.get(properties[p]);
        const Variant expected = commonOver(start, length, p);
        if (!(answer == expected))
          found.push_back(address + "." + what + ".Font." + properties[p] + " is " + shown(answer) +
                          ", its characters " + shown(expected));
      }
    };
    // With no characters, commonOver would give Empty, so the whole-cell font checks are skipped.
    if (count > 0) {
      checkFont(cell.get("Characters").get("Font"), 1, count, "Characters()");
      checkFont(cell.get("Font"), 1, count, "Range");
    }
    if (!(cell.get("Characters").get("Count") == Variant(count)))
      found.push_back(address + ".Characters().Count is not the text's length");
    // Starts run to one past the end of the text, and lengths reach past it as well, so
    // out-of-range spans are asked too. With 3 characters, start 3 and length 2 clamp to inside =
    // min(2, 1) = 1. Start 4 gives inside = 0 and an empty text.
    for (int start = 1; start <= count + 1; ++start) {
      for (int length = 0; start + length <= count + 2; ++length) {
        const Variant span = cell.get("Characters", {start, length});
        const std::string what =
            "Characters(" + std::to_string(start) + ", " + std::to_string(length) + ")";
        const int inside = std::max(0, std::min(length, count - start + 1));
        const std::u16string part = inside > 0 ? text.substr(start - 1, inside) : u"";
        if (!(span.get("Text") == Variant(part)))
          found.push_back(address + "." + what + ".Text is " + shown(span.get("Text")));
        if (!(span.get("Count") == Variant(inside)))
          found.push_back(address + "." + what + ".Count is " + shown(span.get("Count")));
        // A single character is its own reference, so only spans of two or more are compared.
        if (inside >= 2) checkFont(span.get("Font"), start, inside, what);
      }
    }
  } catch (const AutomationError& e) {
    found.push_back(raised(address + ".Characters", e));
  }
  return found;
}

// For each start column, widths of one-row spans of growing length are compared with the running
// sum of single-cell widths on the first row. For B2:C3 this checks B2, then B2:C2 against B2 +
// C2, then C2. Each span is also read on every later row and compared with the first row's answer.
// Heights do the same down the first column. The number of reads grows with the square of the span
// count.
Disagreements sizeDisagreements(const Variant& sheet, const CellBox& box, double tolerance) {
  Disagreements found;
  auto sizeOf = [&](const CellBox& b, const char* member) {
    return sheet.get("Range", {addressOf(b)}).get(member).toDouble();
  };
  auto check = [&](bool columns) {
    const char* member = columns ? "Width" : "Height";
    const int first = columns ? box.left : box.top;
    const int last = columns ? box.right : box.bottom;
    const int otherFirst = columns ? box.top : box.left;
    const int otherLast = columns ? box.bottom : box.right;
    // For columns, a span is row at over columns from to to. For rows, it is column at over rows
    // from to to.
    auto span = [&](int from, int to, int at) {
      return columns ? CellBox{at, from, at, to} : CellBox{from, at, to, at};
    };
    for (int from = first; from <= last; ++from) {
      double sum = 0;
      for (int to = from; to <= last; ++to) {
        sum += sizeOf(span(to, to, otherFirst), member);
        const double size = sizeOf(span(from, to, otherFirst), member);
        if (std::abs(size - sum) > tolerance)
          found.push_back(addressOf(span(from, to, otherFirst)) + "." + member + " is " +
                          std::to_string(size) + ", its cells " + std::to_string(sum));
        for (int at = otherFirst + 1; at <= otherLast; ++at) {
          const double elsewhere = sizeOf(span(from, to, at), member);
          if (std::abs(elsewhere - size) > tolerance)
            found.push_back(addressOf(span(from, to, at)) + "." + member + " is " +
                            std::to_string(elsewhere) + ", on " +
                            addressOf(span(from, to, otherFirst)) + " " + std::to_string(size));
        }
      }
    }
  };
  // An error during the width check stops the height check too, so the result has one error line.
  try {
    check(true);
    check(false);
  } catch (const AutomationError& e) {
    found.push_back(raised(addressOf(box) + " sizes", e));
  }
  return found;
}

// Builds the merged areas as two sets of absolute addresses, so their order and duplicates do not
// matter, then checks UsedCells against the cells that hold a value or a formula.
Disagreements listDisagreements(CellAnswers& cells, const CellBox& box) {
  Disagreements found;
  const std::string address = addressOf(box);
  try {
    const Variant range = cells.range(box);
    // Merged areas, by their absolute addresses, as MergeArea.Address gives them.
    std::set<std::string> listed;
    const std::vector<double> merged = range.get("MergedAreas").array().toDoubles();
    // MergedAreas is a flat array of top, left, bottom, right quadruples. An incomplete tail is
    // ignored.
    for (std::size_t i = 0; i + 3 < merged.size(); i += 4) {
      const int top = static_cast<int>(merged[i]), left = static_cast<int>(merged[i + 1]);
      const int bottom = static_cast<int>(merged[i + 2]), right = static_cast<int>(merged[i + 3]);
      listed.insert(cellAddress(top, left, true) + ":" + cellAddress(bottom, right, true));
    }
    std::set<std::string> reported;
    // Every cell of a merged area reports the same address, and the set keeps it once.
    for (int row = box.top; row <= box.bottom; ++row)
      for (int column = box.left; column <= box.right; ++column)
        if (cells.ofCell(row, column, "MergeCells") == Variant(true))
          reported.insert(cells.ofCell(row, column, "MergeArea.Address").toUtf8());
    if (listed != reported) {
      std::string text = address + ".MergedAreas lists";
      for (const std::string& a : listed) text += " " + a;
      text += "; its cells report";
      for (const std::string& a : reported) text += " " + a;
      found.push_back(text);
    }

    const std::vector<double> used = range.get("UsedCells").array().toDoubles();
    std::set<std::pair<int, int>> usedCells;
    // UsedCells is read as row, column pairs. An odd element left at the end is ignored.
    for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
      const std::pair<int, int> cell{static_cast<int>(used[i]), static_cast<int>(used[i + 1])};
      // A pair must be greater than the previous greatest pair in (row, column) order, so a
      // repeated cell is reported as well.
      if (!usedCells.empty() && !(*usedCells.rbegin() < cell))
        found.push_back(address + ".UsedCells is not row by row at " +
                        cellAddress(cell.first, cell.second));
      if (cell.first < box.top || cell.first > box.bottom || cell.second < box.left ||
          cell.second > box.right)
        found.push_back(address + ".UsedCells lists " + cellAddress(cell.first, cell.second) +
                        " outside the range");
      usedCells.insert(cell);
    }
    for (int row = box.top; row <= box.bottom; ++row)
      for (int column = box.left; column <= box.right; ++column) {
        // A cell counts as used when its Value is not Empty or it has a formula, whichever is
        // true.
        const bool holds = !cells.ofCell(row, column, "Value").isEmpty() ||
                           cells.ofCell(row, column, "HasFormula") == Variant(true);
        if (holds && !usedCells.count({row, column}))
          found.push_back(address + ".UsedCells leaves out " + cellAddress(row, column));
      }
  } catch (const AutomationError& e) {
    found.push_back(raised(address + " lists", e));
  }
  return found;
}

}  // namespace gw::testing
