// The document's text as gridwell-word's view holds it: paragraph marks become paragraph
// breaks and manual line breaks line separators, one position for one. A paragraph longer than
// kLongestViewBlock characters is shown in blocks of at most that many, each further block
// starting a new line: the view lays a block out whole, in time that grows with the square of
// its length when a word in it is wider than the view (one line of a million characters would
// freeze it). Positions are mapped between the document and the view across the breaks the
// view adds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::programs::word {

inline constexpr std::size_t kLongestViewBlock = 2048;

// Maps positions between the document and the view across the breaks the view added.
class ViewPositions {
 public:
  ViewPositions() = default;
  // `addedBreaks`: the document positions before which the view starts a block of its own,
  // in order.
  explicit ViewPositions(std::vector<std::size_t> addedBreaks) : breaks_(std::move(addedBreaks)) {}

  // The view's position of a document position, and back. A position at a break the view
  // added maps to the document position the break stands before.
  std::size_t toView(std::size_t documentPosition) const;
  std::size_t toDocument(std::size_t viewPosition) const;
  const std::vector<std::size_t>& addedBreaks() const { return breaks_; }

 private:
  std::vector<std::size_t> breaks_;
};

struct ViewText {
  std::u16string text;
  ViewPositions positions;
};

ViewText viewTextOf(std::u16string_view documentText);

}  // namespace gw::programs::word
