/*
 * Checks the conversions between DateTime and NSDate, the English weekday and month names, the
 * console logger and a record that holds values of differing types. Tests that depend on the zone
 * or the clock first replace it through the fixture's environment scope, then call the helper,
 * which works with the replaced value. Expected seconds count from 2001-01-01 UTC or from 1970,
 * depending on the accessor a test uses.
 */
#include "foundation/DateConversionHelper.h"
#include "foundation/DateNames.h"
#include "foundation/Logger.h"
#include "foundation/ThreeFieldRecord.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/PhoneFixture.h"

#include <limits>
#include <string>

namespace zelvor::test {
namespace {

using core::DateTime;
using core::DateTimeKind;
using platform::NSDate;

// Each test installs the zone and clock it needs; the scope puts the environment back.
class DateHelpersTest : public PhoneFixture {
protected:
  // The installed function ignores the instant it is asked about, so the offset is the same all
  // year. A second call replaces the first, which lets one test move from zone to zone.
  void FixedZone(std::int64_t offsetSeconds) {
    environment.Change([offsetSeconds](core::Environment& changed) {
      changed.ZoneOffset = [offsetSeconds](std::int64_t) { return offsetSeconds; };
    });
  }
  EnvironmentScope environment;
};

TEST_F(DateHelpersTest, ToNSDateTakesUnspecifiedAsUtcAndConvertsLocal) {
  FixedZone(3600);
  const auto reference = DateTime::FromParts(2001, 1, 1);
  EXPECT_EQ(DateConversionHelper::ToNSDate(reference).TimeIntervalSinceReferenceDate(), 0.0);
  EXPECT_EQ(DateConversionHelper::ToNSDate(reference.WithKind(DateTimeKind::Utc))
                .TimeIntervalSinceReferenceDate(),
            0.0);
  // Midnight one hour east of UTC is 23:00 UTC of the day before, hence 3600 seconds short of the
  // reference date.
  EXPECT_EQ(DateConversionHelper::ToNSDate(reference.WithKind(DateTimeKind::Local))
                .TimeIntervalSinceReferenceDate(),
            -3600.0);
  const auto withFraction = DateTime::FromParts(2001, 1, 1, 0, 0, 1, 250);
  EXPECT_EQ(DateConversionHelper::ToNSDate(withFraction).TimeIntervalSinceReferenceDate(), 1.25);
}

TEST_F(DateHelpersTest, LocalTimesAcrossAZoneChange) {
  // +1 h in winter, +2 h from 2026-03-29 01:00 UTC.
  constexpr std::int64_t change = 1'774'746'000;
  environment.Change([](core::Environment& changed) {
    changed.ZoneOffset = [](std::int64_t unixSeconds) {
      return unixSeconds < change ? 3600 : 7200;
    };
  });
  // 01:30 at +1 h is 00:30 UTC, half an hour before the change; 03:30 at +2 h is 01:30 UTC, half
  // an hour after it. Looking up the offset with the wall-clock reading taken as UTC would fail
  // here: 01:30 UTC already lies past the change and would give +2 h.
  const auto winter = DateTime::FromParts(2026, 3, 29, 1, 30, 0, 0, DateTimeKind::Local);
  const auto summer = DateTime::FromParts(2026, 3, 29, 3, 30, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(DateConversionHelper::ToNSDate(winter).TimeIntervalSince1970(), change - 1800.0);
  EXPECT_EQ(DateConversionHelper::ToNSDate(summer).TimeIntervalSince1970(), change + 1800.0);
  // 01:30 five hours west of UTC is 06:30 UTC.
  FixedZone(-5 * 3600);
  EXPECT_EQ(DateConversionHelper::ToNSDate(winter).TimeIntervalSince1970(),
            change + 5 * 3600 + 1800.0);
}

TEST_F(DateHelpersTest, ToDateTimeClipsAtTheFirstAndLastSecondOfTheRange) {
  using Helper = DateConversionHelper;
  auto at = [](double seconds) {
    return Helper::ToDateTime(NSDate::FromTimeIntervalSinceReferenceDate(seconds));
  };
  // One second below the range gives MinValue, while the bound itself is still converted and gives
  // tick 0 in UTC. At the top the bound is the last whole second of 9999, and one second more
  // jumps to MaxValue. NaN lands on the lower end.
  EXPECT_EQ(at(Helper::LowestSeconds - 1), DateTime::MinValue());
  EXPECT_EQ(at(Helper::LowestSeconds).Ticks(), 0);
  EXPECT_EQ(at(Helper::LowestSeconds).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(at(Helper::HighestSeconds), DateTime::FromParts(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(at(Helper::HighestSeconds + 1), DateTime::MaxValue());
  EXPECT_EQ(at(std::numeric_limits<double>::quiet_NaN()), DateTime::MinValue());
  EXPECT_EQ(at(std::numeric_limits<double>::infinity()), DateTime::MaxValue());
  EXPECT_EQ(at(0.0), DateTime::FromParts(2001, 1, 1));
  EXPECT_EQ(at(-0.5), DateTime::FromParts(2000, 12, 31, 23, 59, 59, 500));
}

TEST_F(DateHelpersTest, RoundTripKeepsTheInstant) {
  // 125 ms is an eighth of a second, which a double holds exactly, so the comparison needs no
  // tolerance.
  const auto value = DateTime::FromParts(2026, 3, 2, 8, 15, 30, 125, DateTimeKind::Utc);
  EXPECT_EQ(DateConversionHelper::ToDateTime(DateConversionHelper::ToNSDate(value)), value);
}

TEST_F(DateHelpersTest, WeekdayAndMonthNames) {
  const auto monday = DateTime::FromParts(2026, 3, 2);
  EXPECT_EQ(DateNames::WeekdayName(monday), "Monday");
  EXPECT_EQ(DateNames::WeekdayName(monday.AddDays(6)), "Sunday");
  EXPECT_EQ(DateNames::MonthName(monday), "March");
  EXPECT_EQ(DateNames::MonthName(DateTime::FromParts(2026, 12, 31)), "December");
  EXPECT_EQ(DateNames::MonthName(DateTime::MinValue()), "January");
}

TEST_F(DateHelpersTest, LoggerWritesTheMessageAndTheLocalTime) {
  FixedZone(3600);
  environment.Change([](core::Environment& changed) {
    // The clock counts microseconds since 1970. This value is 2026-03-02 08:00:00 UTC, which the
    // one-hour zone turns into the 09:00:00 expected below.
    changed.Now = [] { return std::int64_t{1'772'438'400'000'000}; };
  });
  Logger::Log("started");
  EXPECT_TRUE(phone->Journal().Contains("console", "started | 2026-03-02 09:00:00"));
}

TEST(ThreeFieldRecordTest, HoldsThreeValues) {
  // std::any keeps the exact type it was given, so the text is wrapped in std::string; a bare
  // literal would be held as const char* and the cast below would throw.
  ThreeFieldRecord record(1, std::string("two"), 3.0);
  EXPECT_EQ(std::any_cast<int>(record.First), 1);
  EXPECT_EQ(std::any_cast<std::string>(record.Second), "two");
  record.Third = 'c';
  EXPECT_EQ(std::any_cast<char>(record.Third), 'c');
}

} // namespace
} // namespace zelvor::test
