#pragma once

#include "core/DateTime.h"
#include "platform/base/NSDate.h"

namespace zelvor {

// Between the app's date-time values and the platform's dates.
class DateConversionHelper {
public:
  // Seconds of 2001-01-01 00:00:00 UTC, the platform's reference date, from 0001-01-01; and
  // the platform dates of the first and the last second of the years 1 and 9999.
  static constexpr double LowestSeconds = -63113904000.0;
  static constexpr double HighestSeconds = 252423993599.0;

  // The same instant; an unspecified kind counts as UTC, a local one is converted from the
  // device's zone.
  static platform::NSDate ToNSDate(const core::DateTime& value);
  // The same instant in UTC; before the year 1, or not a number, the minimum date-time; after
  // the year 9999 the maximum.
  static core::DateTime ToDateTime(const platform::NSDate& date);
};

} // namespace zelvor
