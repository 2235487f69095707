/*
 * Checks the date type itself: its range, its calendar parts, and the change between local and
 * universal time. Dates count ticks from the start of year 1, while the environment's clock counts
 * microseconds from 1970 and its zone gives an offset in seconds, so the tests also hold these
 * three units together. Clock and zone are replaced through an environment scope, which keeps the
 * results free of the machine's own settings. The large table takes wall times through a zone to
 * an instant and back again.
 */
#include "core/DateTime.h"
#include "core/Environment.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TestZones.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace zelvor::test {
namespace {

using namespace core;
TEST(DateTimeTest, BoundsAndParts) {
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  const DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  EXPECT_EQ(max.Hour(), 23);
  EXPECT_EQ(max.Second(), 59);
  // Ties the tick count to Unix time; the conversions below build on this constant.
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  // 2023 is not a leap year. The day is refused, not carried over to 1 March.
  EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
  // The maximum is the very last tick, so a single one more leaves the range and raises instead of
  // wrapping.
  EXPECT_THROW(max.AddTicks(1), std::out_of_range);
}

TEST(DateTimeTest, CalendarRoundTrip) {
  // A leap day with a different value in nearly every part, so that a mix-up of two parts would
  // show.
  const DateTime d = DateTime::FromParts(2024, 2, 29, 13, 45, 7, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 250);
  // Days count from Sunday as 0, so Thursday is 4 and the first day of year 1, below, is a Monday.
  EXPECT_EQ(d.DayOfWeek(), 4); // a Thursday
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);
}

TEST(DateTimeTest, InjectedClockAndZone) {
  const EnvironmentScope environment([](Environment& changed) {
    changed.Now = [] { return std::int64_t{86'400'000'000}; }; // 1970-01-02
    // The offset is seconds to add to universal time: 3600 puts local time one hour ahead. It is
    // asked for at an instant, which this fixed zone ignores.
    changed.ZoneOffset = [](std::int64_t) { return std::int64_t{3600}; };
  });
  EXPECT_EQ(DateTime::UtcNow(), DateTime::FromParts(1970, 1, 2));
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(1970, 1, 2, 1));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  // Takes the hour off again, so this fails if the offset is applied twice or in the wrong
  // direction.
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::FromParts(1970, 1, 2));
}

// Local wall times around both clock changes of zones west and east of UTC. A repeated wall
// time is its first occurrence; a skipped one moves forward by the change. Expected instants
// from an independent implementation (the first occurrence of the wall time).
TEST(DateTimeTest, LocalTimesAtClockChangesResolveTheSameWayOnBothSidesOfUtc) {
  // The zone is a name for TestZoneNamed, local is a wall time in that zone, and unixSeconds is
  // the instant it must give.
  struct Case {
    std::string_view zone;
    std::string_view local;
    std::int64_t unixSeconds;
  };
  // In NewYork the clock skips from 02:00 to 03:00 on 8 March. The skipped 02:30 gives 1772955000,
  // which is 1800 seconds after 03:00 and so reads as 03:30. On 1 November the hour from 01:00
  // repeats: 01:59:59 is its first pass, and 02:00:00 comes 3601 seconds later, not one. LordHowe
  // moves by only half an hour, so 02:15 on 4 October becomes 02:45. Chatham changes at a quarter
  // to the hour, which catches code that looks at whole hours only.
  const Case cases[] = {
      {"NewYork", "2026-03-08 00:00:00", 1772946000},
      {"NewYork", "2026-03-08 01:59:59", 1772953199},
      {"NewYork", "2026-03-08 02:00:00", 1772953200},
      {"NewYork", "2026-03-08 02:00:01", 1772953201},
      {"NewYork", "2026-03-08 02:30:00", 1772955000},
      {"NewYork", "2026-03-08 02:59:59", 1772956799},
      {"NewYork", "2026-03-08 03:00:00", 1772953200},
      {"NewYork", "2026-03-08 05:00:00", 1772960400},
      {"NewYork", "2026-11-01 00:00:00", 1793505600},
      {"NewYork", "2026-11-01 01:59:59", 1793512799},
      {"NewYork", "2026-11-01 02:00:00", 1793516400},
      {"NewYork", "2026-11-01 02:00:01", 1793516401},
      {"NewYork", "2026-11-01 02:30:00", 1793518200},
      {"NewYork", "2026-11-01 02:59:59", 1793519999},
      {"NewYork", "2026-11-01 03:00:00", 1793520000},
      {"NewYork", "2026-11-01 05:00:00", 1793527200},
      {"NewYork", "2026-11-01 01:30:00", 1793511000},
      {"NewYork", "2026-11-01 01:00:00", 1793509200},
      {"StJohns", "2026-03-08 00:00:00", 1772940600},
      {"StJohns", "2026-03-08 01:59:59", 1772947799},
      {"StJohns", "2026-03-08 02:00:00", 1772947800},
      {"StJohns", "2026-03-08 02:00:01", 1772947801},
      {"StJohns", "2026-03-08 02:30:00", 1772949600},
      {"StJohns", "2026-03-08 02:59:59", 1772951399},
      {"StJohns", "2026-03-08 03:00:00", 1772947800},
      {"StJohns", "2026-03-08 05:00:00", 1772955000},
      {"StJohns", "2026-11-01 00:00:00", 1793500200},
      {"StJohns", "2026-11-01 01:59:59", 1793507399},
      {"StJohns", "2026-11-01 02:00:00", 1793511000},
      {"StJohns", "2026-11-01 02:00:01", 1793511001},
      {"StJohns", "2026-11-01 02:30:00", 1793512800},
      {"StJohns", "2026-11-01 02:59:59", 1793514599},
      {"StJohns", "2026-11-01 03:00:00", 1793514600},
      {"StJohns", "2026-11-01 05:00:00", 1793521800},
      {"StJohns", "2026-11-01 01:30:00", 1793505600},
      {"StJohns", "2026-11-01 01:00:00", 1793503800},
      {"Oslo", "2026-03-29 00:00:00", 1774738800},
      {"Oslo", "2026-03-29 01:59:59", 1774745999},
      {"Oslo", "2026-03-29 02:00:00", 1774746000},
      {"Oslo", "2026-03-29 02:00:01", 1774746001},
      {"Oslo", "2026-03-29 02:30:00", 1774747800},
      {"Oslo", "2026-03-29 02:59:59", 1774749599},
      {"Oslo", "2026-03-29 03:00:00", 1774746000},
      {"Oslo", "2026-03-29 05:00:00", 1774753200},
      {"Oslo", "2026-10-25 01:00:00", 1792882800},
      {"Oslo", "2026-10-25 02:59:59", 1792889999},
      {"Oslo", "2026-10-25 03:00:00", 1792893600},
      {"Oslo", "2026-10-25 03:00:01", 1792893601},
      {"Oslo", "2026-10-25 03:30:00", 1792895400},
      {"Oslo", "2026-10-25 03:59:59", 1792897199},
      {"Oslo", "2026-10-25 04:00:00", 1792897200},
      {"Oslo", "2026-10-25 06:00:00", 1792904400},
      {"Oslo", "2026-10-25 02:30:00", 1792888200},
      {"Oslo", "2026-10-25 02:00:00", 1792886400},
      {"LordHowe", "2026-04-05 00:00:00", 1775307600},
      {"LordHowe", "2026-04-05 01:59:59", 1775314799},
      {"LordHowe", "2026-04-05 02:00:00", 1775316600},
      {"LordHowe", "2026-04-05 02:00:01", 1775316601},
      {"LordHowe", "2026-04-05 02:15:00", 1775317500},
      {"LordHowe", "2026-04-05 02:29:59", 1775318399},
      {"LordHowe", "2026-04-05 02:30:00", 1775318400},
      {"LordHowe", "2026-04-05 05:00:00", 1775327400},
      {"LordHowe", "2026-04-05 01:45:00", 1775313900},
      {"LordHowe", "2026-04-05 01:30:00", 1775313000},
      {"LordHowe", "2026-10-04 00:00:00", 1791034200},
      {"LordHowe", "2026-10-04 01:59:59", 1791041399},
      {"LordHowe", "2026-10-04 02:00:00", 1791041400},
      {"LordHowe", "2026-10-04 02:00:01", 1791041401},
      {"LordHowe", "2026-10-04 02:15:00", 1791042300},
      {"LordHowe", "2026-10-04 02:29:59", 1791043199},
      {"LordHowe", "2026-10-04 02:30:00", 1791041400},
      {"LordHowe", "2026-10-04 05:00:00", 1791050400},
      {"Chatham", "2026-04-05 01:45:00", 1775304000},
      {"Chatham", "2026-04-05 03:44:59", 1775311199},
      {"Chatham", "2026-04-05 03:45:00", 1775314800},
      {"Chatham", "2026-04-05 03:45:01", 1775314801},
      {"Chatham", "2026-04-05 04:15:00", 1775316600},
      {"Chatham", "2026-04-05 04:44:59", 1775318399},
      {"Chatham", "2026-04-05 04:45:00", 1775318400},
      {"Chatham", "2026-04-05 06:45:00", 1775325600},
      {"Chatham", "2026-04-05 03:15:00", 1775309400},
      {"Chatham", "2026-04-05 02:45:00", 1775307600},
      {"Chatham", "2026-09-27 00:45:00", 1790424000},
      {"Chatham", "2026-09-27 02:44:59", 1790431199},
      {"Chatham", "2026-09-27 02:45:00", 1790431200},
      {"Chatham", "2026-09-27 02:45:01", 1790431201},
      {"Chatham", "2026-09-27 03:15:00", 1790433000},
      {"Chatham", "2026-09-27 03:44:59", 1790434799},
      {"Chatham", "2026-09-27 03:45:00", 1790431200},
      {"Chatham", "2026-09-27 05:45:00", 1790438400},
  };
  for (const auto& c : cases) {
    const TestZone& zone = TestZoneNamed(c.zone);
    // A new scope for each row, since the zone differs from row to row. It ends before the next
    // row sets its own.
    const EnvironmentScope environment([&zone](Environment& changed) {
      // The callback holds a reference to the zone, which is declared before the scope and so
      // outlives it.
      changed.ZoneOffset = [&zone](std::int64_t at) { return zone.OffsetAt(at); };
    });
    // The kind must be Local: it marks the text as a wall time, which the next step turns into an
    // instant with the zone's offset.
    const DateTime local =
        DateTime::ParseExact(c.local, "yyyy-MM-dd HH:mm:ss", DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // The rows hold whole seconds, so the division loses nothing.
    EXPECT_EQ(utc.ToUnixMicroseconds() / 1'000'000, c.unixSeconds) << c.zone << " " << c.local;
    // Back to local time: the wall time itself, or the one a skipped time moved forward to.
    const std::int64_t wall = c.unixSeconds + zone.OffsetAt(c.unixSeconds);
    // Compared in ticks: the epoch's own count plus the wall time's seconds. For the skipped 02:30
    // in NewYork the offset at the instant is already four hours behind, which gives 03:30. For a
    // repeated time it is still the offset from before the change, which gives back the text's own
    // time.
    EXPECT_EQ(utc.ToLocalTime().Ticks(), DateTime::UnixEpochTicks + wall * DateTime::TicksPerSecond)
        << c.zone << " " << c.local;
  }
}

} // namespace
} // namespace zelvor::test
