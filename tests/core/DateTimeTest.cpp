#include "core/DateTime.h"
#include "core/Environment.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
TEST(DateTime, BoundsAndParts) {
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  const DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  EXPECT_EQ(max.Hour(), 23);
  EXPECT_EQ(max.Second(), 59);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(max.AddTicks(1), std::out_of_range);
}

TEST(DateTime, CalendarRoundTrip) {
  const DateTime d = DateTime::FromParts(2024, 2, 29, 13, 45, 7, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.DayOfWeek(), 4); // a Thursday
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);
}

TEST(DateTime, InjectedClockAndZone) {
  const EnvironmentScope environment([](Environment& changed) {
    changed.Now = [] { return std::int64_t{86'400'000'000}; }; // 1970-01-02
    changed.ZoneOffset = [](std::int64_t) { return std::int64_t{3600}; };
  });
  EXPECT_EQ(DateTime::UtcNow(), DateTime::FromParts(1970, 1, 2));
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(1970, 1, 2, 1));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::FromParts(1970, 1, 2));
}

} // namespace
} // namespace zelvor::test
