/*
 * Tells whether an integer is one of the accepted horizontal or vertical alignment constants.
 * xlCenter, xlJustify and xlDistributed pass both tests, and any other value fails.
 */
#include "standins/sheet/alignment.h"

namespace gw::sheet {

bool isHorizontalAlignment(int code) {
  switch (code) {
    case xlGeneral:
    case xlLeft:
    case xlCenter:
    case xlRight:
    case xlFill:
    case xlJustify:
    case xlCenterAcrossSelection:
    case xlDistributed:
      return true;
    default:
      return false;
  }
}

bool isVerticalAlignment(int code) {
  switch (code) {
    case xlTop:
    case xlCenter:
    case xlBottom:
    case xlJustify:
    case xlDistributed:
      return true;
    default:
      return false;
  }
}

}  // namespace gw::sheet
