#include "standins/sheet/font.h"

namespace gw::sheet {

bool isUnderlineStyle(int code) {
  switch (code) {
    case kUnderlineNone:
    case kUnderlineSingle:
    case kUnderlineDouble:
    case kUnderlineSingleAccounting:
    case kUnderlineDoubleAccounting:
      return true;
    default:
      return false;
  }
}

}  // namespace gw::sheet
