// The rows (or the columns) of a sheet that have a size of their own: a set height or width,
// or 0 when hidden. A segment tree over them gives the sum, the count and the smallest and
// largest of these sizes over any span in O(log n); the worksheet adds the default size for
// the lines of the span that have none of their own, so a change of default costs nothing here.
// The tree holds every line up to the highest listed one: 64 bytes a line.
//
// Every node is recomputed from its two children, never adjusted by a difference, so what a
// span reads depends only on the sizes held now and not on the changes that led there.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace gw::sheet {

class SizeIndex {
 public:
  // The lines of a span that have a size of their own.
  struct Summary {
    double total = 0.0;
    std::int32_t count = 0;
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
  };

  // Gives line `line` (from 1) a size of its own, or takes it away (`std::nullopt`).
  void set(std::int32_t line, std::optional<double> size);
  // Lines first..last; nothing when first > last.
  Summary over(std::int32_t first, std::int32_t last) const;

 private:
  static Summary join(const Summary& a, const Summary& b);
  // Makes room for lines 1..line: the leaf count grows to a power of two at least `line`.
  void grow(std::int32_t line);

  std::int32_t leaves_ = 0;     // a power of two; 0 until a line gets a size
  std::vector<Summary> nodes_;  // nodes_[1] is the root, line l is leaf leaves_ + l - 1
};

}  // namespace gw::sheet
