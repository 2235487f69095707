/*
 * Pairs two tables of localisation keys with the functions that index them by a date's weekday and
 * month, so the order of the entries matters.
 */
#pragma once

#include "core/DateTime.h"

#include <string>

namespace zelvor {

// Localised names of weekdays and months.
class DateNames {
public:
  // Sunday to Saturday.
  static constexpr const char* WeekdayKeys[7] = {
      "WeekdaySunday",   "WeekdayMonday", "WeekdayTuesday", "WeekdayWednesday",
      "WeekdayThursday", "WeekdayFriday", "WeekdaySaturday"};
  // January to December.
  static constexpr const char* MonthKeys[12] = {"MonthJanuary", "MonthFebruary", "MonthMarch",
                                                "MonthApril",   "MonthMay",      "MonthJune",
                                                "MonthJuly",    "MonthAugust",   "MonthSeptember",
                                                "MonthOctober", "MonthNovember", "MonthDecember"};

  // Uses DayOfWeek directly as the index, so 0 is Sunday.
  static std::string WeekdayName(const core::DateTime& value);
  // Uses the month less one as the index, so 12 reads the last entry.
  static std::string MonthName(const core::DateTime& value);
};

} // namespace zelvor
