/*
 * Covers date patterns in both directions, and the helpers and message texts built on them, then
 * the reader that picks an error marker out of a JSON reply. Formatting and strict parsing are
 * held against each other with the same pattern. Whatever a pattern leaves out comes from the
 * current date, so the test of that fixes clock and zone through the environment. Across the
 * helpers, missing input gives a fallback, while input that is there but unreadable raises.
 */
#include "core/DateTimeHelper.h"
#include "core/ConvertHelper.h"
#include "core/JsonFields.h"
#include "core/MarkerParser.h"
#include "core/MessageComposer.h"
#include "core/PinResult.h"
#include "tests/core/TestConfig.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
using D = DateTimeHelper;

TEST(DateTimePatternsTest, FormatAndParseExactAgree) {
  // Mostly one-digit parts, so that the padded patterns and the short ones give different texts.
  const DateTime value = DateTime::FromParts(2017, 3, 5, 7, 4, 9, 250);
  const std::pair<const char*, const char*> cases[] = {
      {"dd.MM.yyyy HH:mm", "05.03.2017 07:04"},
      {"d.M.yy H:m:s", "5.3.17 7:4:9"},
      {"yyyy-MM-ddTHH:mm:ss.fff", "2017-03-05T07:04:09.250"},
      {"'at' HH\\h mm", "at 07h 04"},
      {"yyyyMMdd", "20170305"},
  };
  for (const auto& [pattern, text] : cases) {
    EXPECT_EQ(value.Format(pattern), text) << pattern;
    const DateTime read = DateTime::ParseExact(text, pattern);
    // Compared as text, not with value, because most of these patterns drop part of it: "yyyyMMdd"
    // loses the time.
    EXPECT_EQ(read.Format(pattern), text) << pattern;
  }
  EXPECT_EQ(DateTime::ParseExact("05.03.2017 07:04", "dd.MM.yyyy HH:mm"),
            DateTime::FromParts(2017, 3, 5, 7, 4));
  // Two-digit years turn between 49 and 50: 49 is 2049 and 50 is 1950.
  EXPECT_EQ(DateTime::ParseExact("1.1.49", "d.M.yy").Year(), 2049);
  EXPECT_EQ(DateTime::ParseExact("1.1.50", "d.M.yy").Year(), 1950);
  // A long run of y reads as many digits: a year out of range is a mismatch, never a number
  // that wrapped around.
  EXPECT_EQ(DateTime::ParseExact("0000002017", "yyyyyyyyyy").Year(), 2017);
  // 4294969296 is 2^32 + 2000 and would pass for the year 2000 if cut to 32 bits. The twenty nines
  // overflow 64 bits as well, and 10000 is one past the last year allowed.
  for (const auto& [text, pattern] : std::initializer_list<std::pair<const char*, const char*>>{
           {"4294969296", "yyyyyyyyyy"},
           {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy"},
           {"0000010000", "yyyyyyyyyy"},
           {"2147483647", "yyyyyyyyyy"}}) {
    EXPECT_THROW(DateTime::ParseExact(text, pattern), std::invalid_argument) << text;
  }
  EXPECT_EQ(DateTime::FromParts(2017, 3, 5).Format("yyyyyyyyyy"), "0000002017");
}

TEST(DateTimePatternsTest, ParseExactIsStrict) {
  const std::pair<const char*, const char*> bad[] = {
      {"5.03.2017 07:04", "dd.MM.yyyy HH:mm"},   // one digit for dd
      {"05.03.2017 07:04 ", "dd.MM.yyyy HH:mm"}, // trailing text
      {"05-03-2017 07:04", "dd.MM.yyyy HH:mm"},  // other separators
      {"31.02.2017 07:04", "dd.MM.yyyy HH:mm"},  // no such day
      {"05.03.2017 24:00", "dd.MM.yyyy HH:mm"},
      {"", "dd.MM.yyyy HH:mm"},
      // A run of f takes exactly as many digits as it has letters.
      {"07:04:09.99", "HH:mm:ss.f"},
      {"07:04:09.5", "HH:mm:ss.ff"},
      {"07:04:09.1234567", "HH:mm:ss.ffffff"},
  };
  for (const auto& [text, pattern] : bad) {
    EXPECT_THROW(DateTime::ParseExact(text, pattern), std::invalid_argument) << text;
  }
  // One fraction digit is tenths, never the first of two.
  EXPECT_EQ(DateTime::ParseExact("05.03.2017 07:04:09.9", "dd.MM.yyyy HH:mm:ss.f"),
            DateTime::FromParts(2017, 3, 5, 7, 4, 9, 900));
  // Day and month names, the twelve-hour clock and zones are not supported, and a quote must be
  // closed. Each raises instead of being written out as plain text.
  for (const char* pattern : {"dddd", "MMM", "hh:mm tt", "zz", "'open"}) {
    EXPECT_THROW(DateTime().Format(pattern), std::invalid_argument) << pattern;
  }
}

TEST(DateTimePatternsTest, ATimeAloneIsOnTodaysDate) {
  const EnvironmentScope environment([](Environment& changed) {
    // The clock counts microseconds since 1970, and 86'400'000'000 of them are one day. As 1970
    // had 365 days, this is the first moment of 1971.
    changed.Now = [] { return std::int64_t{86'400'000'000} * 365; }; // 1971-01-01
    changed.ZoneOffset = [](std::int64_t) { return std::int64_t{0}; };
  });
  EXPECT_EQ(DateTime::ParseExact("13:45", "HH:mm"), DateTime::FromParts(1971, 1, 1, 13, 45));
  // With day and month given, only the year comes from the clock, and the time is midnight.
  EXPECT_EQ(DateTime::ParseExact("24.12", "dd.MM"), DateTime::FromParts(1971, 12, 24));
}

TEST(DateTimeHelperTest, FormatsPadOnlyOneDigitNumbers) {
  EXPECT_EQ(D::FormatTime(DateTime::FromParts(2020, 1, 1, 7, 5)), "07:05");
  EXPECT_EQ(D::FormatTime(DateTime::FromParts(2020, 1, 1, 23, 59)), "23:59");
  EXPECT_EQ(D::FormatDate(DateTime::FromParts(2017, 3, 5)), "05.03.2017");
  // The year is written as it is, without padding: year 5 gives "25.11.5".
  EXPECT_EQ(D::FormatDate(DateTime::FromParts(5, 11, 25)), "25.11.5");
  EXPECT_EQ(D::DateOnly(DateTime::FromParts(2017, 3, 5, 7, 5, 3)), DateTime::FromParts(2017, 3, 5));
}

TEST(DateTimeHelperTest, AddsThreeUnits) {
  const DateTime start = DateTime::FromParts(2020, 1, 1, 12);
  // The same 1.5 adds an hour and a half with AddA but a minute and a half with AddB. AddC counts
  // days, so -0.5 goes from noon back to midnight.
  EXPECT_EQ(D::AddA(start, 1.5), DateTime::FromParts(2020, 1, 1, 13, 30));
  EXPECT_EQ(D::AddB(start, 1.5), DateTime::FromParts(2020, 1, 1, 12, 1, 30));
  EXPECT_EQ(D::AddC(start, -0.5), DateTime::FromParts(2020, 1, 1, 0));
}

TEST(DateTimeHelperTest, ParseOrMinReadsDatesAndKnowsZero) {
  const std::optional<std::string> format = "dd.MM.yyyy";
  // The least date stands for no date: no text, blanks, no pattern, or a text that reads as the
  // number zero, with a comma too.
  const std::pair<std::optional<std::string>, std::optional<std::string>> minimal[] = {
      {std::nullopt, format},
      {"  ", format},
      {"16.12.2026", std::nullopt},
      {"0", format},
      {"0,0", format}};
  for (const auto& [text, pattern] : minimal) {
    EXPECT_EQ(D::ParseOrMin(text, pattern), DateTime::MinValue()) << text.value_or("none");
  }
  EXPECT_EQ(D::ParseOrMin("16.12.2026", format), DateTime::FromParts(2026, 12, 16));
  // This text is also a number, but not zero, so it still goes to the pattern.
  EXPECT_EQ(D::ParseOrMin("20261216", "yyyyMMdd"), DateTime::FromParts(2026, 12, 16));
  EXPECT_THROW(D::ParseOrMin("soon", format), std::invalid_argument);
}

TEST(MessageComposerTest, ComposesOrFallsBack) {
  // 22:30 plus 1.5 hours is midnight. Only the time of the end is written, so the change of day
  // does not show.
  EXPECT_EQ(MessageComposer::ComposeLong("Anna", "Berg", "Zelvik", "16.12.2026 22:30", "1.5",
                                         "fallback", "h"),
            "Anna Berg.Zelvik: 16.12.2026 22:30 - 00:00 (1.5 h)");
  // A quarter of an hour is 15 minutes, so 08:00 ends at 08:15. The amount itself is repeated as
  // it was given.
  EXPECT_EQ(
      MessageComposer::ComposeShort(DateTime::FromParts(2026, 12, 16), "16.12.2026 08:00", "0.25"),
      "16.12.2026 16.12.2026 08:00 - 08:15 (0.25)");
  for (const auto& [time, amount] :
       {std::pair<std::optional<std::string>, std::optional<std::string>>{std::nullopt, "1"},
        {"", "1"},
        {"16.12.2026 08:00", std::nullopt}}) {
    // With no time or no amount the long text gives way to the caller's fallback, and the short
    // one to an empty text.
    EXPECT_EQ(MessageComposer::ComposeLong("a", "b", "c", time, amount, "fallback", "h"),
              "fallback");
    EXPECT_EQ(MessageComposer::ComposeShort(DateTime(), time, amount), "");
  }
  EXPECT_THROW(MessageComposer::ComposeShort(DateTime(), "tonight", "1"), std::invalid_argument);
  EXPECT_THROW(MessageComposer::ComposeShort(DateTime(), "16.12.2026 08:00", "x"),
               std::invalid_argument);
  // The amount is read with the environment's separator, so "0,5" works only from here on, and the
  // calls above need the point.
  const EnvironmentScope environment([](Environment& changed) { changed.DecimalSeparator = ','; });
  EXPECT_EQ(MessageComposer::ComposeShort(DateTime(), "16.12.2026 08:00", "0,5"),
            "01.01.0001 16.12.2026 08:00 - 08:30 (0,5)");
}

TEST(MarkerParserTest, FindsTheMarkerProperty) {
  // A null counts as no marker, but an empty text is a marker and comes back empty. The number 42
  // comes back as text, and the word inside another property's value does not count.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {std::nullopt, std::nullopt},
      {R"({"Success":true})", std::nullopt},
      {R"({"Error":"blocked"})", "blocked"},
      {R"({"error":"blocked"})", "blocked"},
      {R"({"Error":null})", std::nullopt},
      {R"({"Error":""})", ""},
      {R"({"Error":42})", "42"},
      {R"({"Text":"no error here"})", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(MarkerParser::MarkerValue(text), expected) << text.value_or("none");
  }
  // Both texts hold the word, but one is not JSON and the other is an array, not an object. They
  // raise rather than pass for a reply without a marker.
  EXPECT_ANY_THROW(MarkerParser::MarkerValue("<html>Error</html>"));
  EXPECT_ANY_THROW(MarkerParser::MarkerValue(R"(["error"])"));
}

TEST(MarkerParserTest, RefusesRepliesNestedTooDeeplyToWriteOut) {
  // A value within the limit is still written out as JSON.
  const int allowed = JsonFields::MaxDepth - 1;
  EXPECT_EQ(MarkerParser::MarkerValue(DeeplyNested("Error", allowed)),
            std::string(allowed, '[') + std::string(allowed, ']'));
  EXPECT_THROW(MarkerParser::MarkerValue(DeeplyNested("Error", allowed + 1)), JsonReadError);
  EXPECT_THROW(MarkerParser::MarkerValue(DeeplyNested("Error")), JsonReadError);
  // Reading into a record keeps to the same limit as looking for the marker.
  EXPECT_THROW(JsonFields::Parse<PinResult>(DeeplyNested("Pin")), JsonReadError);
}

} // namespace
} // namespace zelvor::test
