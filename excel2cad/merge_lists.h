// The merged areas whose parts a drawing pass has already drawn, so each is drawn once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace gw::excel2cad {

// A list of merge addresses compared without regard to letter case. Kept as a hash set so
// that a table with many merged areas costs the same per cell as one with few.
class TMergeAddressList {
 public:
  // True when `address` was not in the list yet; it is in the list afterwards.
  bool add(std::string_view address);
  bool contains(std::string_view address) const;
  std::size_t size() const { return addresses_.size(); }
  void clear() { addresses_.clear(); }

 private:
  std::unordered_set<std::string> addresses_;
};

// The three lists of a pass: areas whose top, left, diagonals and text are drawn; whose bottom
// border is drawn; whose right border is drawn.
struct TMergeLists {
  TMergeAddressList TopLeft;
  TMergeAddressList Bottom;
  TMergeAddressList Right;

  void clear() {
    TopLeft.clear();
    Bottom.clear();
    Right.clear();
  }
};

}  // namespace gw::excel2cad
