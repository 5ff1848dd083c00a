// Dates and times as the spreadsheet program stores them: a serial number of days since the
// workbook's epoch, the fraction being the time of day.
#pragma once

#include <optional>

namespace gw::sheet {

// The 1900 system counts 1900-01-01 as day 1 and keeps the fictitious 1900-02-29 as day 60;
// the 1904 system counts 1904-01-01 as day 0.
enum class DateSystem { From1900, From1904 };

// The largest serial a date can have: 9999-12-31 in the 1900 system.
inline constexpr double kMaxDateSerial1900 = 2958465.0;

struct DateTime {
  int year = 1900;
  int month = 1;
  int day = 0;      // 0 only for serial 0 of the 1900 system ("1/0/1900")
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The date and time of a serial, rounded to the nearest second; nothing for a serial that is
// negative or lies past 9999-12-31.
std::optional<DateTime> dateFromSerial(double serial, DateSystem system);

// The serial of a calendar date (without time); nothing when it lies before the epoch.
std::optional<double> serialFromDate(int year, int month, int day, DateSystem system);

}  // namespace gw::sheet
