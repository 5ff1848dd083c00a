#include "standins/sheet/size_index.h"

#include <algorithm>
#include <bit>

namespace gw::sheet {

SizeIndex::Summary SizeIndex::join(const Summary& a, const Summary& b) {
  return {a.total + b.total, a.count + b.count, std::min(a.least, b.least),
          std::max(a.most, b.most)};
}

void SizeIndex::grow(std::int32_t line) {
  const auto leaves = std::bit_ceil(static_cast<std::uint32_t>(line));
  std::vector<Summary> nodes(2 * std::size_t(leaves));
  if (leaves_ > 0) std::copy(nodes_.begin() + leaves_, nodes_.end(), nodes.begin() + leaves);
  for (std::size_t i = leaves - 1; i >= 1; --i) nodes[i] = join(nodes[2 * i], nodes[2 * i + 1]);
  nodes_ = std::move(nodes);
  leaves_ = static_cast<std::int32_t>(leaves);
}

void SizeIndex::set(std::int32_t line, std::optional<double> size) {
  if (line > leaves_) {
    if (!size) return;  // beyond every listed line: nothing to take away
    grow(line);
  }
  std::size_t i = std::size_t(leaves_) + std::size_t(line) - 1;
  nodes_[i] = size ? Summary{*size, 1, *size, *size} : Summary{};
  for (i /= 2; i >= 1; i /= 2) nodes_[i] = join(nodes_[2 * i], nodes_[2 * i + 1]);
}

SizeIndex::Summary SizeIndex::over(std::int32_t first, std::int32_t last) const {
  first = std::max(first, 1);
  last = std::min(last, leaves_);
  if (first > last) return {};
  // Half-open leaf positions [lo, hi), climbing a level at a time; the left and right parts
  // are kept apart so that the sum runs in line order.
  std::size_t lo = std::size_t(leaves_) + std::size_t(first) - 1;
  std::size_t hi = std::size_t(leaves_) + std::size_t(last);
  Summary left, right;
  for (; lo < hi; lo /= 2, hi /= 2) {
    if (lo & 1) left = join(left, nodes_[lo++]);
    if (hi & 1) right = join(nodes_[--hi], right);
  }
  return join(left, right);
}

}  // namespace gw::sheet
