/*
 * Turns a date's weekday or month number into a localisation key and looks up its text; a number
 * outside the table gives an empty text.
 */
#include "foundation/DateNames.h"

#include "platform/base/NSBundle.h"

namespace zelvor {

std::string DateNames::WeekdayName(const core::DateTime& value) {
  const int day = value.DayOfWeek();
  return day >= 0 && day < 7 ? platform::LocalizedString(WeekdayKeys[day]) : std::string();
}

std::string DateNames::MonthName(const core::DateTime& value) {
  const int month = value.Month();
  // Months count from 1, so January reads entry 0.
  return month >= 1 && month <= 12 ? platform::LocalizedString(MonthKeys[month - 1])
                                   : std::string();
}

} // namespace zelvor
