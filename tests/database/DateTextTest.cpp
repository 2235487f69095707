/*
 * Checks the conversion between DateTime and its text in both directions. Format writes one fixed
 * shape with seven fractional digits, while Parse also takes shorter forms and throws
 * std::invalid_argument for text that fits none.
 */
#include "database/DbDateText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvor::test {
namespace {

using zelvor::core::DateTime;
using zelvor::core::DateTimeKind;
using zelvor::db::DbDateText;

TEST(DbDateTextTest, FormatKeepsEveryTickAndReadsBack) {
  // At 10,000 ticks to the millisecond, 999 ms and 9999 ticks make 9,999,999, the largest fraction
  // below a full second.
  const DateTime value = DateTime::FromParts(1999, 12, 31, 23, 59, 58, 999).AddTicks(9999);
  EXPECT_EQ(DbDateText::Format(value), "1999-12-31 23:59:58.9999999");
  EXPECT_EQ(DbDateText::Parse(DbDateText::Format(value)), value);
  EXPECT_EQ(DbDateText::Format(DateTime::MinValue()), "0001-01-01 00:00:00.0000000");
}

TEST(DbDateTextTest, ReadsTheCommonForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2024-02-29", DateTime::FromParts(2024, 2, 29)},
      {"2024-02-29 13:45", DateTime::FromParts(2024, 2, 29, 13, 45)},
      {"2024-02-29T13:45:07", DateTime::FromParts(2024, 2, 29, 13, 45, 7)},
      {"2024-02-29 13:45:07.5", DateTime::FromParts(2024, 2, 29, 13, 45, 7, 500)},
      {"2024-02-29 13:45:07.123456789",
       DateTime::FromParts(2024, 2, 29, 13, 45, 7).AddTicks(1234567)},
  };
  // Digits past the seventh are cut, not rounded: .123456789 gives 1234567 ticks.
  for (const Case& c : cases) {
    EXPECT_EQ(DbDateText::Parse(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(DbDateText::Parse("2024-02-29T13:45:07Z").Kind(), DateTimeKind::Utc);
}

TEST(DbDateTextTest, RefusesOtherTexts) {
  // "2024-02-30" has the right shape but is no calendar date.
  for (const char* text : {"", "soon", "2024-2-29", "2024-02-30", "2024-02-29 25:00",
                           "2024-02-29 13:45:07.", "2024-02-29 13:45 extra"}) {
    EXPECT_THROW(DbDateText::Parse(text), std::invalid_argument) << text;
  }
}

} // namespace
} // namespace zelvor::test
