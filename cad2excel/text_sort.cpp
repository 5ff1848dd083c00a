#include "cad2excel/text_sort.h"

#include <utility>

namespace gw::cad2excel {

void QuickSortTexts(TACADTexts& texts, std::int64_t lo, std::int64_t hi, GridKeyField key) {
  auto at = [&texts](std::int64_t index) -> TACADTextitem& {
    return texts[static_cast<std::size_t>(index)];
  };
  // The two halves of a partition are sorted independently, so the smaller one is sorted by
  // recursion and the larger one by the loop: the result is the same as sorting the lower
  // half first, and the depth stays logarithmic whatever the input.
  while (lo < hi) {
    std::int64_t i = lo;
    std::int64_t j = hi;
    const std::int64_t pivot = at((lo + hi) / 2).*key;
    do {
      while (at(i).*key < pivot) ++i;
      while (at(j).*key > pivot) --j;
      if (i <= j) {
        if (i != j) std::swap(at(i), at(j));
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) QuickSortTexts(texts, lo, j, key);
      lo = i;
    } else {
      if (i < hi) QuickSortTexts(texts, i, hi, key);
      hi = j;
    }
  }
}

void SortTextsByLeft(TACADTexts& texts) {
  QuickSortTexts(texts, 0, static_cast<std::int64_t>(texts.size()) - 1, &TACADTextitem::Left);
}

void SortTextsByBottom(TACADTexts& texts) {
  QuickSortTexts(texts, 0, static_cast<std::int64_t>(texts.size()) - 1, &TACADTextitem::Bottom);
}

}  // namespace gw::cad2excel
