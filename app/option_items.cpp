/*
 * Builds the entry lists of the option combo boxes as decimal strings, counting in integer
 * hundredths.
 */
#include "app/option_items.h"

namespace gw::app {

namespace {

// Values from `first` to `last` hundredths in steps of `step`, as "d.dd".
void appendHundredths(std::vector<std::string>& items, int first, int last, int step) {
  // The integer part, tenths and hundredths come from /100, %100/10 and %10: 35 gives "0" "." '3'
  // '5' = "0.35", and 210 gives "2.10". Only non-negative values give well-formed digits.
  for (int value = first; value <= last; value += step) {
    std::string item = std::to_string(value / 100);
    item += '.';
    item += static_cast<char>('0' + value % 100 / 10);
    item += static_cast<char>('0' + value % 10);
    items.push_back(item);
  }
}

}  // namespace

std::vector<std::string> fillFactorExcelItems() {
  std::vector<std::string> items;
  appendHundredths(items, 30, 150, 5);
  return items;
}

std::vector<std::string> widthToHeightItems() {
  std::vector<std::string> items;
  appendHundredths(items, 30, 200, 5);
  appendHundredths(items, 210, 250, 10);
  return items;
}

std::vector<std::string> fillFactorWordItems() {
  std::vector<std::string> items;
  appendHundredths(items, 10, 100, 10);
  return items;
}

}  // namespace gw::app
