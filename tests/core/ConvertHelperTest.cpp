/*
 * Pins down the text conversions the core relies on: Base64 to and from UTF-8, strict number
 * reading, fixed-notation writing, rounding and parity, and three ways of escaping for a URL. The
 * tests are mostly tables of input and expected result, run through static calls that need no
 * set-up. Bad input is expected to raise rather than give a default. The one piece of shared state
 * is the environment's decimal separator, which a guard changes until the end of one test.
 */
#include "core/ConvertHelper.h"
#include "core/MathHelper.h"
#include "core/UrlEscaper.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
using C = ConvertHelper;

// The device's decimal separator while it lives.
class DecimalSeparatorGuard {
public:
  explicit DecimalSeparatorGuard(char separator)
      : scope_([separator](Environment& changed) { changed.DecimalSeparator = separator; }) {}

private:
  EnvironmentScope scope_;
};

TEST(ConvertHelperTest, Base64RoundTripsUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"Åse ø", "w4VzZSDDuA=="}};
  for (const auto& [text, encoded] : cases) {
    EXPECT_EQ(C::Base64Encode(text), encoded);
    EXPECT_EQ(C::Base64Decode(encoded), text);
  }
  // Line breaks inside the text are skipped: the two groups of four around them give "foo" and
  // "bar".
  EXPECT_EQ(C::Base64Decode("Zm9v\r\nYmFy"), "foobar");
}

TEST(ConvertHelperTest, Base64DecodeReplacesInvalidUtf8) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  // U+FFFD in UTF-8. One stands for each sequence cut short, so E2 82 gives one, but ED A0 80
  // gives three, because A0 may not follow ED and each byte then fails alone.
  const std::string r = "\xEF\xBF\xBD";
  // Some literals are split in two because a hex escape takes every hex digit after it: "\xFFb" in
  // one piece would be read as a single, too large escape.
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC3", r},     // cut short at the end
      {"\xE2\x82", r}, // a three-byte sequence missing its last byte
      {"\xE2\x82"
       "A",
       r + "A"},
      {"\xC0\xAF", r + r},                      // over-long
      {"\xED\xA0\x80", r + r + r},              // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // a valid four-byte sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::Base64Decode(C::Base64Encode(c.bytes)), c.expected);
  }
}

TEST(ConvertHelperTest, Base64DecodeRaisesWithItsOwnMessage) {
  // Refused as Python's strict decoder refuses them; a last group of one character and three
  // pads cannot make a byte.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "=Zm9", "Zg=a", "A===", "QUJDA===", "AAAAA===",
                          "====", "A", "QQ==QQ==", "QUJDRA=", "QUJDRA"}) {
    // EXPECT_THROW would check the type alone, and the start of the message counts too. A call
    // that returns is reported by ADD_FAILURE and the loop goes on to the next text.
    try {
      C::Base64Decode(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).rfind("Base64 decoding failed: ", 0), 0u) << bad;
    }
  }
}

TEST(ConvertHelperTest, ParsesIntegers) {
  EXPECT_EQ(C::ParseIntOrZero(std::nullopt), 0);
  EXPECT_EQ(C::ParseIntOrZero(""), 0);
  EXPECT_EQ(C::ParseIntOrZero(" 7 "), 7);
  EXPECT_EQ(C::ParseIntOrZero("-12"), -12);
  EXPECT_EQ(C::ParseIntOrZero("+12"), 12);
  EXPECT_THROW(C::ParseIntOrZero("1.5"), std::invalid_argument);
  // Only an absent or empty text counts as zero. Blanks are dropped around digits, but blanks
  // alone are an error.
  EXPECT_THROW(C::ParseIntOrZero("   "), std::invalid_argument);
  // 2147483648 is one more than a signed 32-bit integer holds. It raises another type than
  // malformed text does, so a caller that catches only std::invalid_argument lets it through.
  EXPECT_THROW(C::ParseIntOrZero("2147483648"), std::out_of_range);
  // One sign only.
  for (const char* twoSigns : {"+-7", "-+7", "++7", "--7", " +-7 "}) {
    EXPECT_THROW(C::ParseIntOrZero(twoSigns), std::invalid_argument) << twoSigns;
    EXPECT_THROW(C::ParseNumber(twoSigns), std::invalid_argument) << twoSigns;
  }
}

TEST(ConvertHelperTest, ParsesNumbersWithCommaOrPoint) {
  // Comma and point both mark the decimals, and blanks are dropped even between digits, so " 1
  // 234,5 " reads as 1234.5.
  const std::pair<std::optional<std::string>, double> cases[] = {
      {std::nullopt, 0.0},    {"", 0.0},      {"59,91273", 59.91273},
      {"59.91273", 59.91273}, {"-0,5", -0.5}, {" 1 234,5 ", 1234.5},
      {"1e3", 1000.0},        {"+2", 2.0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(C::ParseNumber(text), expected) << text.value_or("none");
  }
  // A second separator is refused rather than taken as a thousands mark, and so are the words nan
  // and inf, which the C library's strtod would accept.
  for (const char* bad : {"abc", "1.2.3", " ", "nan", "inf", "1,2,3", "--1"}) {
    EXPECT_THROW(C::ParseNumber(bad), std::invalid_argument) << bad;
  }
  EXPECT_FLOAT_EQ(C::ParseFloat(" 2.5 "), 2.5f);
  // Unlike ParseNumber, ParseFloat takes the point only.
  EXPECT_THROW(C::ParseFloat("2,5"), std::invalid_argument);
  EXPECT_EQ(C::ToDouble(0.5f), 0.5);
}

TEST(ConvertHelperTest, WritesNumbersInFixedNotation) {
  // Negative zero loses its sign, and very small or large values never switch to an exponent. The
  // sum 0.1 + 0.2 keeps all 17 digits, as fewer would read back as another double.
  const std::pair<double, std::string> cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {5.0, "5"},
      {-59.91273, "-59.91273"},
      {1e-7, "0.0000001"},
      {1.5e17, "150000000000000000"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(C::ToText(value), expected);
  }
  // The table above expects a point, so the comma is set only after it.
  DecimalSeparatorGuard comma(',');
  EXPECT_EQ(C::ToText(-59.91273), "-59,91273");
  EXPECT_EQ(C::ParseCulture("1,5"), 1.5);
  // ParseCulture takes the separator now set and no other, where ParseNumber takes either.
  EXPECT_THROW(C::ParseCulture("1.5"), std::invalid_argument);
}

TEST(MathHelperTest, ParityAndRounding) {
  // In C++ -3 % 2 is -1, so a check for a remainder of 1 would miss the negative odd numbers.
  EXPECT_TRUE(MathHelper::IsOdd(-1));
  EXPECT_TRUE(MathHelper::IsOdd(-3));
  EXPECT_FALSE(MathHelper::IsOdd(4));
  EXPECT_TRUE(MathHelper::IsEven(0));
  EXPECT_TRUE(MathHelper::IsEven(std::numeric_limits<std::int32_t>::min()));
  // Halves go away from zero on both sides; rounding to even would turn 2.5 into 2.
  const std::pair<double, double> rounding[] = {
      {2.5, 3}, {-2.5, -3}, {2.4, 2}, {-0.5, -1}, {0.5, 1}};
  for (const auto& [x, expected] : rounding) {
    EXPECT_EQ(MathHelper::RoundAwayFromZero(x), expected) << x;
  }
}

TEST(UrlEscaperTest, TheThreeEscapings) {
  const std::string all = "aZ09-._~ +&=*/?#%\"<>ø\x01";
  EXPECT_EQ(UrlEscaper::EscapeDataString(all),
            "aZ09-._~%20%2B%26%3D%2A%2F%3F%23%25%22%3C%3E%C3%B8%01");
  // Form encoding differs from the data string in three characters: a blank becomes a plus, the
  // tilde is escaped and the asterisk stays.
  EXPECT_EQ(UrlEscaper::EscapeFormValue(all),
            "aZ09-._%7E+%2B%26%3D*%2F%3F%23%25%22%3C%3E%C3%B8%01");
  // The guard leaves = * / ? as they are but escapes the percent sign, so a value that is already
  // escaped would be escaped a second time.
  EXPECT_EQ(UrlEscaper::GuardRawValue(all), "aZ09-._~%20%2B%26=*/?%23%25%22%3C%3E%C3%B8%01");
  for (const char* realistic : {"zelvor-ios", "17.2", "2.1.0", "Ambulance", "12", "Device1,2"}) {
    EXPECT_EQ(UrlEscaper::GuardRawValue(realistic), realistic);
  }
}

} // namespace
} // namespace zelvor::test
