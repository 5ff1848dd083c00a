/*
 * Converts between serial day numbers and calendar dates by counting days from 1970-01-01 in the
 * proleptic Gregorian calendar and offsetting by each system's day 0. The 1900 system adds the
 * fictitious 1900-02-29 as serial 60 and a January 0 as serial 0, which shifts every later serial
 * by one day; the 1904 system maps directly.
 */
#include "standins/sheet/date_serial.h"

#include <cmath>
#include <cstdint>

namespace gw::sheet {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts the year from March, so the leap day falls at the end of a year and January and
  // February belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// Day 0 of each system: 1899-12-31 for 1900 (before its fictitious leap day), 1904-01-01.
const std::int64_t kEpoch1900 = daysFromCivil(1899, 12, 31);
const std::int64_t kEpoch1904 = daysFromCivil(1904, 1, 1);
constexpr std::int64_t kFictitiousLeapDay = 60;

}  // namespace

std::optional<DateTime> dateFromSerial(double serial, DateSystem system) {
  const double maxSerial =
      system == DateSystem::From1900 ? kMaxDateSerial1900 : kMaxDateSerial1900 - 1462.0;
  // The negated test also rejects NaN, and serials past the last day are dropped before they are
  // scaled to seconds.
  if (!(serial >= 0.0) || serial >= maxSerial + 1.0) return std::nullopt;
  const auto seconds = static_cast<std::int64_t>(std::llround(serial * 86400.0));
  const std::int64_t days = seconds / 86400;
  const std::int64_t secondOfDay = seconds % 86400;
  // Rounding to the nearest second can carry into the next day: 2958465.99999999 in the 1900
  // system rounds to day 2958466 and is refused here.
  if (static_cast<double>(days) > maxSerial) return std::nullopt;
  DateTime t;
  t.hour = static_cast<int>(secondOfDay / 3600);
  t.minute = static_cast<int>(secondOfDay / 60 % 60);
  t.second = static_cast<int>(secondOfDay % 60);
  if (system == DateSystem::From1904) {
    civilFromDays(kEpoch1904 + days, t.year, t.month, t.day);
    t.weekday = static_cast<int>((days + 5) % 7);  // 1904-01-01 was a Friday
    return t;
  }
  // The 1900 system believes 1900 was a leap year and 1900-01-01 a Sunday.
  t.weekday = static_cast<int>((days + 6) % 7);
  // Serial 0 reads as January 0, 1900, a day no calendar holds; serial 1 gets weekday (1 + 6) % 7
  // = 0, Sunday.
  if (days == 0) {
    t.year = 1900;
    t.month = 1;
    t.day = 0;
  } else if (days == kFictitiousLeapDay) {
    t.year = 1900;
    t.month = 2;
    t.day = 29;
  } else {
    // Serials after 60 step back one day to skip the fictitious leap day: serial 61 maps to
    // 1899-12-31 plus 60 days, which is 1900-03-01.
    civilFromDays(kEpoch1900 + days - (days > kFictitiousLeapDay ? 1 : 0), t.year, t.month, t.day);
  }
  return t;
}

std::optional<double> serialFromDate(int year, int month, int day, DateSystem system) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const std::int64_t civil =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  if (system == DateSystem::From1904) {
    const std::int64_t days = civil - kEpoch1904;
    if (days < 0) return std::nullopt;
    return static_cast<double>(days);
  }
  std::int64_t days = civil - kEpoch1900;
  // In the 1900 system 1899-12-31 gives 0 and is refused, so no date yields serial 0; the 1904
  // system accepts its day 0.
  if (days < 1) return std::nullopt;
  // For example, 1900-02-28 is 59 and stays 59, while 1900-03-01 is 60 and becomes 61.
  if (days >= kFictitiousLeapDay) ++days;  // from 1900-03-01 on, counting the missing day
  return static_cast<double>(days);
}

}  // namespace gw::sheet
