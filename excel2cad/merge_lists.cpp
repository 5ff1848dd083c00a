/*
 * Lowers ASCII letters before each insert and lookup, so "$B$3" and "$b$3" are one entry.
 */
#include "excel2cad/merge_lists.h"

#include "platform/dispatch.h"

namespace gw::excel2cad {

bool TMergeAddressList::add(std::string_view address) {
  return addresses_.insert(lowerAscii(address)).second;
}

bool TMergeAddressList::contains(std::string_view address) const {
  return addresses_.count(lowerAscii(address)) != 0;
}

}  // namespace gw::excel2cad
