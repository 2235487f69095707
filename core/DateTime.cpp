#include "core/DateTime.h"

#include "core/CallbackSlot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace zelvor::core {
namespace {

CallbackSlot<DateTime::NowSource> nowSource;
CallbackSlot<DateTime::ZoneOffsetSource> zoneSource;

std::int64_t SystemUnixMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemOffsetSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    return 0;
  }
  return local.tm_gmtoff;
}

std::int64_t CheckedTicks(std::int64_t ticks) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
    throw std::out_of_range("date-time ticks out of range");
  }
  return ticks;
}

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719162 days lie between 0001-01-01 and 1970-01-01; the algorithm counts from 1970.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t daysSinceYearOne) {
  std::int64_t z = daysSinceYearOne - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::int64_t ScaledTicks(double value, std::int64_t scale) {
  const double ticks = std::round(value * static_cast<double>(scale));
  if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(DateTime::MaxTicks)) {
    throw std::out_of_range("date-time arithmetic out of range");
  }
  return static_cast<std::int64_t>(ticks);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    throw std::out_of_range("date-time field out of range");
  }
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                      second * TicksPerSecond + millisecond * TicksPerMillisecond,
                  kind);
}

DateTime DateTime::FromUnixMicroseconds(std::int64_t micros, DateTimeKind kind) {
  return DateTime(UnixEpochTicks + micros * 10, kind);
}

DateTime DateTime::UtcNow() {
  const NowSource source = nowSource.Get();
  return FromUnixMicroseconds(source ? source() : SystemUnixMicros(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ % TicksPerSecond / TicksPerMillisecond);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }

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

std::int64_t DateTime::ToUnixMicroseconds() const {
  const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
  return (utc.ticks_ - UnixEpochTicks) / 10;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) {
    return *this;
  }
  // The offset is looked up at the local time read as universal, then once more at the instant
  // found, which settles both sides of a zone change.
  const std::int64_t asUtcSeconds = (ticks_ - UnixEpochTicks) / TicksPerSecond;
  std::int64_t offset = UtcOffsetSecondsAt(asUtcSeconds);
  offset = UtcOffsetSecondsAt(asUtcSeconds - offset);
  const std::int64_t ticks =
      std::clamp<std::int64_t>(ticks_ - offset * TicksPerSecond, MinTicks, MaxTicks);
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) {
    return *this;
  }
  const std::int64_t unixSeconds = (ticks_ - UnixEpochTicks) / TicksPerSecond;
  const std::int64_t ticks = std::clamp<std::int64_t>(
      ticks_ + UtcOffsetSecondsAt(unixSeconds) * TicksPerSecond, MinTicks, MaxTicks);
  return DateTime(ticks, DateTimeKind::Local);
}

void DateTime::SetNowSource(NowSource source) { nowSource.Set(std::move(source)); }

void DateTime::SetZoneOffsetSource(ZoneOffsetSource source) { zoneSource.Set(std::move(source)); }

std::int64_t DateTime::UtcOffsetSecondsAt(std::int64_t unixSeconds) {
  const ZoneOffsetSource source = zoneSource.Get();
  return source ? source(unixSeconds) : SystemOffsetSeconds(unixSeconds);
}

} // namespace zelvor::core
