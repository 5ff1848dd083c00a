#include "programs/word/core/view_text.h"

#include <algorithm>

namespace gw::programs::word {

namespace {

constexpr char16_t kParagraphMark = u'\r';
constexpr char16_t kManualLineBreak = u'\v';
constexpr char16_t kViewParagraphBreak = u'\n';
constexpr char16_t kViewLineSeparator = 0x2028;

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

// A place a line may wrap at: after a space or a line break, after a CJK character (never
// between the halves of a surrogate pair).
bool mayBreakAfter(char16_t c) {
  return c == u' ' || c == u'\t' || c == kManualLineBreak || (c >= 0x2E80 && !isHighSurrogate(c));
}

// Where a block of a long paragraph starting at `start` ends: after the last place to wrap in
// its second half, else after kLongestViewBlock characters (never inside a surrogate pair).
std::size_t blockEnd(std::u16string_view text, std::size_t start) {
  const std::size_t limit = start + kLongestViewBlock;
  for (std::size_t at = limit; at > start + kLongestViewBlock / 2; --at)
    if (mayBreakAfter(text[at - 1])) return at;
  return isHighSurrogate(text[limit - 1]) ? limit - 1 : limit;
}

}  // namespace

ViewText viewTextOf(std::u16string_view documentText) {
  std::u16string text;
  std::vector<std::size_t> breaks;
  text.reserve(documentText.size() + documentText.size() / kLongestViewBlock);
  std::size_t blockStart = 0;
  for (std::size_t i = 0; i < documentText.size(); ++i) {
    const char16_t c = documentText[i];
    if (i - blockStart == kLongestViewBlock && c != kParagraphMark) {
      // A paragraph this long goes on in a block of its own from a place it may wrap at.
      const std::size_t end = blockEnd(documentText, blockStart);
      text.insert(text.end() - static_cast<std::ptrdiff_t>(i - end), kViewParagraphBreak);
      breaks.push_back(end);
      blockStart = end;
    }
    if (c == kParagraphMark) {
      text.push_back(kViewParagraphBreak);
      blockStart = i + 1;
    } else {
      text.push_back(c == kManualLineBreak ? kViewLineSeparator : c);
    }
  }
  return {std::move(text), ViewPositions(std::move(breaks))};
}

std::size_t ViewPositions::toView(std::size_t documentPosition) const {
  const auto before = std::upper_bound(breaks_.begin(), breaks_.end(), documentPosition);
  return documentPosition + static_cast<std::size_t>(before - breaks_.begin());
}

std::size_t ViewPositions::toDocument(std::size_t viewPosition) const {
  // The k-th added break stands at view position breaks_[k] + k; count those before the
  // position.
  std::size_t low = 0, high = breaks_.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (breaks_[mid] + mid < viewPosition)
      low = mid + 1;
    else
      high = mid;
  }
  return viewPosition - low;
}

}  // namespace gw::programs::word
