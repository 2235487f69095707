#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zelvor::core {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time as a count of 100-nanosecond ticks since 0001-01-01 00:00:00,
// with a kind that tells whether it is local, universal or unspecified. Comparison uses the
// ticks only, as stored values of this form always have.
class DateTime {
public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr std::int64_t MinTicks = 0;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range when ticks lie outside [MinTicks, MaxTicks].
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  // Throws std::out_of_range for a field outside its calendar range.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime FromUnixMicroseconds(std::int64_t micros, DateTimeKind kind = DateTimeKind::Utc);

  // The current time, local or universal, read from the installed "now" source.
  static DateTime Now();
  static DateTime UtcNow();
  // Real time from then until now: both are read as instants, so a clock change between them
  // neither adds nor takes an hour.
  static std::int64_t TicksSince(const DateTime& then);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 Sunday to 6 Saturday.
  int DayOfWeek() const;
  DateTime Date() const;

  // Arithmetic throws std::out_of_range when the result leaves the representable range.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // Unspecified counts as local for ToUniversalTime and as universal for ToLocalTime.
  // A local time that a clock change repeats is read as its first occurrence (the earlier
  // instant); one that a change skips moves forward by the change (02:30 on a night that goes
  // from 02:00 to 03:00 is 03:30). The same rule holds east and west of UTC.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Microseconds since 1970-01-01 UTC; unspecified counts as universal.
  std::int64_t ToUnixMicroseconds() const;

  // Text by a pattern of fields: d dd (day), M MM (month), y yy yyy yyyy (year), H HH (hour,
  // 0-23), m mm, s ss, f to fffffff (fractions of a second); a doubled letter pads to two
  // digits. Text in '...' or "..." and a character after a backslash are copied, as is every
  // character that is not a pattern letter. Names of days and months, 12-hour clocks, time zones
  // and the other letters of that family (ddd, MMM, h, t, z, K, g, F) raise std::invalid_argument.
  std::string Format(std::string_view pattern) const;
  // The text read by the same pattern, exactly: a doubled letter needs two digits, a run of f
  // as many digits as letters, yy gives 1950-2049. A time without a date is on today's date, a date
  // without a year in this year. Text that does not match, or names no valid date, raises
  // std::invalid_argument.
  static DateTime ParseExact(std::string_view text, std::string_view pattern,
                             DateTimeKind kind = DateTimeKind::Unspecified);

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

  // Now and the local zone come from the installed core::Environment.
  static std::int64_t UtcOffsetSecondsAt(std::int64_t unixSeconds);

private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace zelvor::core
