/*
 * Accepts exactly the five underline codes listed; underlineFrom throws for any other integer.
 */
#include "standins/sheet/font.h"

namespace gw::sheet {

bool isUnderlineStyle(int code) {
  switch (code) {
    case xlUnderlineStyleNone:
    case xlUnderlineStyleSingle:
    case xlUnderlineStyleDouble:
    case xlUnderlineStyleSingleAccounting:
    case xlUnderlineStyleDoubleAccounting:
      return true;
    default:
      return false;
  }
}

}  // namespace gw::sheet
