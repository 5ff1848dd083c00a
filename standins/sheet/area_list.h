// The areas of a range: nearly always one, held in place rather than on the heap, as ranges
// and their borders are made by the thousand (several for each cell read).
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "standins/sheet/cell_address.h"

namespace gw::sheet {

class AreaList {
 public:
  AreaList() = default;
  AreaList(std::initializer_list<Area> areas) : AreaList(areas.begin(), areas.end()) {}
  template <class Iterator>
  AreaList(Iterator first, Iterator last) {
    for (; first != last; ++first) push_back(*first);
  }

  void push_back(const Area& area) {
    if (size_ == 0) {
      one_ = area;
    } else {
      if (size_ == 1) many_.push_back(one_);
      many_.push_back(area);
    }
    ++size_;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Area* data() const { return size_ > 1 ? many_.data() : &one_; }
  const Area* begin() const { return data(); }
  const Area* end() const { return data() + size_; }
  const Area& front() const { return *data(); }

  bool operator==(const AreaList& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  Area one_;
  std::size_t size_ = 0;
  std::vector<Area> many_;  // every area, once there are several
};

// parseAddress for the areas of a range, from an address in either width.
AreaList parseRangeAddress(std::string_view address);
AreaList parseRangeAddress(std::u16string_view address);

}  // namespace gw::sheet
