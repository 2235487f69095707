/*
 * Represents a moment as a count of 100-nanosecond ticks with a kind, and works out calendar
 * fields from that count on each call. The constructor that takes ticks checks their range, so
 * arithmetic and conversions that build their results through it cannot leave the calendar. The
 * clock and the zone offset come from the environment's hooks, with the system as fallback. Format
 * and ParseExact both split their pattern with SplitPattern and so accept the same pattern
 * language.
 */
#include "core/DateTime.h"

#include "core/Environment.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

namespace zelvor::core {
namespace {

std::int64_t SystemUnixMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Gives the seconds to add to UTC for local time, 3600 for a zone one hour east. An instant that
// localtime_r cannot convert counts as UTC.
std::int64_t SystemOffsetSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    return 0;
  }
  return local.tm_gmtoff;
}

// Rounds toward minus infinity, so that an instant before 1970 finds the offset of its own second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // C++ division truncates toward zero: -1 / 10 gives 0, and the remainder with unlike signs
  // corrects it to -1. An exact -20 / 10 stays -2.
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Returns its argument so that the constructor can check it in the initialiser list.
std::int64_t CheckedTicks(std::int64_t ticks) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
    throw std::out_of_range("date-time ticks out of range");
  }
  return ticks;
}

// Tick zero is 0001-01-01 of the proleptic Gregorian calendar.
constexpr std::chrono::sys_days YearOne = std::chrono::year{1} / 1 / 1;

std::chrono::sys_days DayOf(std::int64_t ticks) {
  return YearOne + std::chrono::days(ticks / DateTime::TicksPerDay);
}

std::chrono::year_month_day CivilOf(std::int64_t ticks) {
  return std::chrono::year_month_day(DayOf(ticks));
}

// Turns an amount of some unit into whole ticks, halves rounded away from zero: 0.25 ms is 2,500
// ticks. The limits are tested while the value is still a double, because casting NaN or too large
// a value to an integer is undefined.
std::int64_t ScaledTicks(double value, std::int64_t scale) {
  const double ticks = std::round(value * static_cast<double>(scale));
  if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(DateTime::MaxTicks)) {
    throw std::out_of_range("date-time arithmetic out of range");
  }
  return static_cast<std::int64_t>(ticks);
}

// One piece of a date pattern: a field letter repeated count times, or literal text.
struct PatternPiece {
  char field = 0;
  int count = 0;
  std::string literal;
};

constexpr std::string_view FieldLetters = "dMyHmsf";
// These are refused rather than copied into the output. A letter in neither list, such as T,
// stands for itself.
constexpr std::string_view UnsupportedLetters = "htzKgF";
constexpr const char* PatternError = "unsupported date pattern";
constexpr const char* MismatchError = "the text does not match the date pattern";

std::vector<PatternPiece> SplitPattern(std::string_view pattern) {
  std::vector<PatternPiece> pieces;
  // Adjoining literal text is gathered into one piece; a new piece starts only at the beginning or
  // after a field.
  const auto literal = [&pieces](std::string_view text) {
    if (pieces.empty() || pieces.back().field != 0) {
      pieces.push_back({});
    }
    pieces.back().literal += text;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // A backslash makes the next character literal, so one at the end of the pattern has nothing
    // to act on and is an error.
    if (c == '\\') {
      if (i + 1 >= pattern.size()) {
        throw std::invalid_argument(PatternError);
      }
      literal(pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '\'' || c == '"') {
      // Only the same quote character closes the text; the other kind and a backslash are literal
      // inside it.
      const std::size_t close = pattern.find(c, i + 1);
      if (close == std::string_view::npos) {
        throw std::invalid_argument(PatternError);
      }
      literal(pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (FieldLetters.find(c) != std::string_view::npos) {
      // A run of one letter is a single field: "yyyy-MM" gives y with count 4, a literal "-" and M
      // with count 2.
      const std::size_t end = pattern.find_first_not_of(c, i);
      const int count =
          static_cast<int>((end == std::string_view::npos ? pattern.size() : end) - i);
      // More than two letters would ask for names such as those of months, which are not
      // supported. The seventh decimal of a second is one tick, so f ends there.
      if ((c != 'y' && c != 'f' && count > 2) || (c == 'f' && count > 7)) {
        throw std::invalid_argument(PatternError);
      }
      pieces.push_back({c, count, {}});
      i += static_cast<std::size_t>(count);
    } else if (UnsupportedLetters.find(c) != std::string_view::npos) {
      throw std::invalid_argument(PatternError);
    } else {
      literal(pattern.substr(i, 1));
      ++i;
    }
  }
  return pieces;
}

// No field reaches this; more digits (a long run of y) are out of range, not a wrapped number.
constexpr int MaxFieldValue = 9'999'999;

// Reads exactly count digits, or one to two for a single letter of a number field. A run of f
// is a number of digits: one f is tenths, never the first of two digits.
int ReadDigits(std::string_view text, std::size_t& at, const PatternPiece& piece) {
  const int count = piece.count;
  // A single letter takes a second digit whenever there is one: "112" under "dM" is day 11, month
  // 2.
  const bool oneOrTwo = count == 1 && piece.field != 'f';
  const std::size_t most = oneOrTwo ? 2 : static_cast<std::size_t>(count);
  const std::size_t least = oneOrTwo ? 1 : most;
  std::size_t length = 0;
  int value = 0;
  while (length < most && at + length < text.size() && text[at + length] >= '0' &&
         text[at + length] <= '9') {
    value = value * 10 + (text[at + length] - '0');
    // Tested after every digit, so the next multiplication by ten still fits an int.
    if (value > MaxFieldValue) {
      throw std::invalid_argument(MismatchError);
    }
    ++length;
  }
  if (length < least) {
    throw std::invalid_argument(MismatchError);
  }
  at += length;
  return value;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
  // Fields are checked before they are narrowed into the calendar types.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw std::out_of_range("date-time field out of range");
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The range test above lets 31 April and 29 February 2023 through; the calendar refuses them
  // here.
  if (!date.ok()) {
    throw std::out_of_range("date-time field out of range");
  }
  const std::int64_t days = (std::chrono::sys_days(date) - YearOne).count();
  return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                      second * TicksPerSecond + millisecond * TicksPerMillisecond,
                  kind);
}

DateTime DateTime::FromUnixMicroseconds(std::int64_t micros, DateTimeKind kind) {
  // One microsecond is ten ticks.
  return DateTime(UnixEpochTicks + micros * 10, kind);
}

// The Now hook replaces the system clock and has to count as SystemUnixMicros does, in
// microseconds since 1970 UTC.
DateTime DateTime::UtcNow() {
  const auto environment = Environment::Current();
  return FromUnixMicroseconds(environment->Now ? environment->Now() : SystemUnixMicros(),
                              DateTimeKind::Utc);
}

// Both sides are compared in UTC, so a clock change between them does not distort the difference.
// The result is negative when the given time lies ahead.
std::int64_t DateTime::TicksSince(const DateTime& then) {
  return UtcNow().Ticks() - then.ToUniversalTime().Ticks();
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned(CivilOf(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(unsigned(CivilOf(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / TicksPerHour); }
// The remainder drops the larger units and the division counts this one. At 13:45:10 the day is
// 49,510 seconds old; the remainder by 3,600 is 2,710, and dividing by 60 gives minute 45.
int DateTime::Minute() const { return static_cast<int>(ticks_ % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ % TicksPerSecond / TicksPerMillisecond);
}
// Counts from 0 for Sunday to 6 for Saturday.
int DateTime::DayOfWeek() const {
  return static_cast<int>(std::chrono::weekday(DayOf(ticks_)).c_encoding());
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

// The limit is reduced by the amount instead of adding first, as the sum could overflow before the
// constructor sees it. A local time moves along the wall clock; no zone offset is looked up.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
  if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks_ < MinTicks - ticks)) {
    throw std::out_of_range("date-time arithmetic out of range");
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(ScaledTicks(value, TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(ScaledTicks(value, TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(ScaledTicks(value, TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(ScaledTicks(value, TicksPerHour));
}
DateTime DateTime::AddDays(double value) const { return AddTicks(ScaledTicks(value, TicksPerDay)); }

// Only a Local value is converted first; any other kind is taken as UTC. Ticks below a full
// microsecond are dropped.
std::int64_t DateTime::ToUnixMicroseconds() const {
  const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
  return (utc.ticks_ - UnixEpochTicks) / 10;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) {
    return *this;
  }
  // The offsets a day before and after bracket any change near this wall time. A repeated wall
  // time takes the earlier offset (its first occurrence); a skipped one, where neither offset
  // holds, also takes it, which moves it forward by the change.
  constexpr std::int64_t SecondsPerDay = TicksPerDay / TicksPerSecond;
  // The wall time is counted as if it were UTC; it becomes a real instant only once an offset is
  // subtracted.
  const std::int64_t wall = FloorDiv(ticks_ - UnixEpochTicks, TicksPerSecond);
  const std::int64_t before = UtcOffsetSecondsAt(wall - SecondsPerDay);
  const std::int64_t after = UtcOffsetSecondsAt(wall + SecondsPerDay);
  // An offset holds if it is in force at the instant it leads to. Say the clock goes from 02:00 to
  // 03:00, UTC+1 to UTC+2, at 01:00 UTC. For 03:30 the earlier offset gives 02:30 UTC, where it no
  // longer holds, and the later one gives 01:30 UTC, where it does, so the later is used. For the
  // skipped 02:30 neither holds; the earlier gives 01:30 UTC, which is 03:30 on the new clock.
  std::int64_t offset = before;
  if (before != after && UtcOffsetSecondsAt(wall - before) != before &&
      UtcOffsetSecondsAt(wall - after) == after) {
    offset = after;
  }
  // Close to either end of the calendar the shift could pass the limit; the result stops there
  // instead of making the constructor throw.
  const std::int64_t ticks =
      std::clamp<std::int64_t>(ticks_ - offset * TicksPerSecond, MinTicks, MaxTicks);
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) {
    return *this;
  }
  // An instant has just one offset, so a single lookup is enough, unlike the way back from wall
  // time.
  const std::int64_t unixSeconds = FloorDiv(ticks_ - UnixEpochTicks, TicksPerSecond);
  const std::int64_t ticks = std::clamp<std::int64_t>(
      ticks_ + UtcOffsetSecondsAt(unixSeconds) * TicksPerSecond, MinTicks, MaxTicks);
  return DateTime(ticks, DateTimeKind::Local);
}

// Expects seconds since 1970 in UTC, not wall time. A ZoneOffset hook replaces the system's zone
// entirely.
std::int64_t DateTime::UtcOffsetSecondsAt(std::int64_t unixSeconds) {
  const auto environment = Environment::Current();
  return environment->ZoneOffset ? environment->ZoneOffset(unixSeconds)
                                 : SystemOffsetSeconds(unixSeconds);
}

} // namespace zelvor::core

namespace zelvor::core {

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  for (const PatternPiece& piece : SplitPattern(pattern)) {
    const int width = piece.count;
    int number = 0;
    // Literals and fractions add their own text and continue; the number fields break out to the
    // shared padding below.
    switch (piece.field) {
    case 0:
      text += piece.literal;
      continue;
    case 'f':
      // The fraction is cut, not rounded: 0.1239 s is "1239000", and "fff" writes "123".
      text +=
          fmt::format("{:07}", ticks_ % TicksPerSecond).substr(0, static_cast<std::size_t>(width));
      continue;
    case 'd':
      number = Day();
      break;
    case 'M':
      number = Month();
      break;
    case 'y':
      number = width <= 2 ? Year() % 100 : Year();
      break;
    case 'H':
      number = Hour();
      break;
    case 'm':
      number = Minute();
      break;
    case 's':
      number = Second();
      break;
    }
    // The width is a minimum: day 5 is "5" under "d" and "05" under "dd", while day 25 is "25"
    // under both.
    text += fmt::format("{:0{}}", number, width);
  }
  return text;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern, DateTimeKind kind) {
  // -1 marks a date field the pattern does not contain. Time fields may simply default to zero.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  std::size_t at = 0;
  for (const PatternPiece& piece : SplitPattern(pattern)) {
    if (piece.field == 0) {
      // Near the end substr returns fewer characters, which then fail to match. The position moves
      // only over matched text and so never passes the end.
      if (text.substr(at, piece.literal.size()) != piece.literal) {
        throw std::invalid_argument(MismatchError);
      }
      at += piece.literal.size();
      continue;
    }
    const int value = ReadDigits(text, at, piece);
    switch (piece.field) {
    case 'd':
      day = value;
      break;
    case 'M':
      month = value;
      break;
    case 'y':
      // Two-digit years fall in 1950 to 2049.
      year = piece.count > 2 ? value : (value < 50 ? 2000 + value : 1900 + value);
      break;
    case 'H':
      hour = value;
      break;
    case 'm':
      minute = value;
      break;
    case 's':
      second = value;
      break;
    case 'f':
      fraction = value;
      // Scales the digits to ticks: "25" under "ff" is multiplied by ten five times to 2,500,000
      // ticks, a quarter of a second.
      for (int digits = piece.count; digits < 7; ++digits) {
        fraction *= 10;
      }
      break;
    }
  }
  // Text left over after the last piece is a mismatch too.
  if (at != text.size()) {
    throw std::invalid_argument(MismatchError);
  }
  const bool hasDate = year >= 0 || month >= 0 || day >= 0;
  // A pattern with time fields alone takes today's local date, read once so that year, month and
  // day belong to the same moment. If any date field is present, a missing year is the current one
  // and a missing month or day is 1.
  const DateTime today = hasDate ? DateTime() : Now().Date();
  try {
    const DateTime date =
        hasDate
            ? FromParts(year >= 0 ? year : Now().Year(), month >= 0 ? month : 1, day >= 0 ? day : 1,
                        hour, minute, second, 0, kind)
            : FromParts(today.Year(), today.Month(), today.Day(), hour, minute, second, 0, kind);
    return date.AddTicks(fraction);
  } catch (const std::out_of_range&) {
    // Fields that have the right digits but make no date, such as hour 24 or 31 April, surface as
    // the same error type as a text that does not fit the pattern.
    throw std::invalid_argument(MismatchError);
  }
}

} // namespace zelvor::core
