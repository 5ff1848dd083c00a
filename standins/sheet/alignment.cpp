#include "standins/sheet/alignment.h"

namespace gw::sheet {

bool isHorizontalAlignment(int code) {
  switch (code) {
    case kAlignGeneral:
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight:
    case kAlignFill:
    case kAlignJustify:
    case kAlignCenterAcrossSelection:
    case kAlignDistributed:
      return true;
    default:
      return false;
  }
}

bool isVerticalAlignment(int code) {
  switch (code) {
    case kAlignTop:
    case kAlignCenter:
    case kAlignBottom:
    case kAlignJustify:
    case kAlignDistributed:
      return true;
    default:
      return false;
  }
}

}  // namespace gw::sheet
