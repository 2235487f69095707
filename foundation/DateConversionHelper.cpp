/*
 * Converts by shifting between two origins: date-times count ticks from the year 1, platform dates
 * count seconds from 2001. ReferenceTicks is the distance between them.
 */
#include "foundation/DateConversionHelper.h"

#include <algorithm>
#include <cmath>

namespace zelvor {
namespace {

// 2001-01-01 00:00:00 in ticks.
constexpr std::int64_t ReferenceTicks =
    core::DateTime::UnixEpochTicks +
    static_cast<std::int64_t>(platform::NSDate::ReferenceDateSince1970) *
        core::DateTime::TicksPerSecond;

} // namespace

platform::NSDate DateConversionHelper::ToNSDate(const core::DateTime& value) {
  const core::DateTime utc =
      value.Kind() == core::DateTimeKind::Local ? value.ToUniversalTime() : value;
  const std::int64_t ticks = utc.Ticks() - ReferenceTicks;
  // Whole seconds and remainder are converted separately, since a full tick count can exceed what
  // a double holds exactly. Before 2001 both parts are negative: -1.5 seconds is -1 and -0.5.
  const double seconds = static_cast<double>(ticks / core::DateTime::TicksPerSecond) +
                         static_cast<double>(ticks % core::DateTime::TicksPerSecond) /
                             static_cast<double>(core::DateTime::TicksPerSecond);
  return platform::NSDate::FromTimeIntervalSinceReferenceDate(seconds);
}

core::DateTime DateConversionHelper::ToDateTime(const platform::NSDate& date) {
  const double seconds = date.TimeIntervalSinceReferenceDate();
  // The range is checked before the cast below, as converting a double that does not fit an
  // integer is undefined.
  if (std::isnan(seconds) || seconds < LowestSeconds) {
    return core::DateTime::MinValue();
  }
  // Anything past the start of the last second of 9999 already becomes the maximum.
  if (seconds > HighestSeconds) {
    return core::DateTime::MaxValue();
  }
  // Whole seconds exactly, then the fraction to the nearest tick.
  const double whole = std::floor(seconds);
  // floor keeps the fraction from being negative: -1.5 splits into -2 and 0.5.
  const auto fraction =
      std::llround((seconds - whole) * static_cast<double>(core::DateTime::TicksPerSecond));
  const std::int64_t ticks =
      ReferenceTicks + static_cast<std::int64_t>(whole) * core::DateTime::TicksPerSecond + fraction;
  return core::DateTime(std::clamp(ticks, core::DateTime::MinTicks, core::DateTime::MaxTicks),
                        core::DateTimeKind::Utc);
}

} // namespace zelvor
