/*
 * Tests a codec that divides a number by the mean character code of the key's digits, multiplies
 * it by a scale factor and writes it behind two check digits. Decoding compares the check digits,
 * undoes the scaling and rounds to eleven decimals. The expected values are worked out separately
 * here from the codec's published weights, so a change to its rules shows up. Encoded text uses
 * the decimal separator of the environment, which some tests switch.
 */
#include "core/ValueCodec.h"
#include "core/ConvertHelper.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
// Only the digits count, so this key acts as 4791234567.
constexpr const char* Key = "+47 912 34 567";

// The check digits worked out by hand from the weights, for a value's digits and a key's.
std::string ExpectedCheckDigits(const std::string& valueDigits, const std::string& keyDigits) {
  long a = 0, b = 0;
  for (std::size_t i = 0; i < valueDigits.size(); ++i) {
    const int n = valueDigits[i] - '0';
    // The first sum takes the first 15 digits only, while the second takes them all and starts its
    // weights again after 17. A sixteenth digit therefore affects the second check digit alone.
    if (i < 15) {
      a += ValueCodec::WeightsA[i % 16] * n;
    }
    b += n * ValueCodec::WeightsB[i % 17];
  }
  // Key digits are added to both sums without a weight, so their order has no effect on the check
  // digits.
  for (const char k : keyDigits) {
    a += k - '0';
    b += k - '0';
  }
  return std::to_string(a % 10) + std::to_string(b % 10);
}

class ValueCodecTest : public ::testing::Test {
protected:
  void SetDecimalSeparator(char separator) {
    environment.Change([separator](Environment& changed) { changed.DecimalSeparator = separator; });
  }
  EnvironmentScope environment;
};

TEST_F(ValueCodecTest, CheckDigitsFollowTheWeights) {
  const std::pair<double, const char*> cases[] = {
      {5.0, "5"}, // a whole value counts from position 0
      {59.91273, "5991273"},
      {-59.91273, "5991273"},              // the sign does not count
      {123456789012345.0, "12345678901"},  // a whole value contributes its first 11 digits
      {0.123456789012345, "012345678901"}, // 11 decimals at most
      {1.1234567890123456, "112345678901"},
  };
  for (const auto& [value, digits] : cases) {
    EXPECT_EQ(ValueCodec::CheckDigits(Key, value), ExpectedCheckDigits(digits, "4791234567"))
        << value;
  }
  // An empty key adds nothing to either sum, which leaves the weighted value digits alone.
  EXPECT_EQ(ValueCodec::CheckDigits("", 5.0), ExpectedCheckDigits("5", ""));
}

TEST_F(ValueCodecTest, DigitsBeyondTheEleventhDecimalDoNotCount) {
  // The second value has a 9 as its twelfth decimal. Rounding would turn the eleventh from 1 into
  // 2 and change the digits, so this shows that the value is cut off.
  EXPECT_EQ(ValueCodec::CheckDigits(Key, 0.12345678901),
            ValueCodec::CheckDigits(Key, 0.123456789019));
}

TEST_F(ValueCodecTest, TheSixteenthDigitChangesOnlyTheSecondCheckDigit) {
  // 16 digits: five before the point and eleven after it.
  const std::string a = ValueCodec::CheckDigits(Key, 12345.12345678901);
  // Only the digit at index 15 differs, 1 against 2. It lies outside the first sum and adds one
  // more times its weight to the second.
  const std::string b = ValueCodec::CheckDigits(Key, 12345.12345678902);
  EXPECT_EQ(a[0], b[0]);
  EXPECT_NE(a[1], b[1]);
}

TEST_F(ValueCodecTest, EncodedTextHasSignCheckDigitsAndScaledValue) {
  const std::string encoded = ValueCodec::Encode(Key, -10.74609);
  ASSERT_GE(encoded.size(), 4u);
  EXPECT_EQ(encoded[0], '-');
  const std::string scaledText = encoded.substr(3);
  // These are the character codes of 4791234567; they add up to 528, so the mean is 52.8.
  const double mean = (52 + 55 + 57 + 49 + 50 + 51 + 52 + 53 + 54 + 55) / 10.0;
  const double scaled = -10.74609 / mean * ValueCodec::ScaleFactor;
  EXPECT_EQ(scaledText, ConvertHelper::ToText(-scaled));
  // The check digits cover the scaled value, not the one passed in. The sign may stay, since it
  // does not count.
  EXPECT_EQ(encoded.substr(1, 2), ValueCodec::CheckDigits(Key, scaled));
  EXPECT_EQ(encoded.find('e'), std::string::npos);
  EXPECT_EQ(encoded.find('E'), std::string::npos);
}

TEST_F(ValueCodecTest, RoundTripsToElevenDecimals) {
  // 1e-13 is smaller than the last decimal kept, so it comes back as zero, which is still within
  // the tolerance.
  for (const double value : {59.91273, -10.74609, 0.0, 5.0, -5.0, 89.99999999999, -179.5,
                             0.00000000001, 1e-13, 12345.678901234}) {
    for (const char separator : {'.', ','}) {
      SetDecimalSeparator(separator);
      const std::string encoded = ValueCodec::Encode(Key, value);
      EXPECT_TRUE(ValueCodec::Verify(Key, encoded)) << encoded;
      const std::optional<std::string> decoded = ValueCodec::Decode(Key, encoded);
      ASSERT_TRUE(decoded.has_value()) << encoded;
      EXPECT_NEAR(ConvertHelper::ParseNumber(decoded), value, 1e-11) << encoded;
      EXPECT_NE(*decoded, "-0") << value;
      EXPECT_EQ(decoded->find('e'), std::string::npos) << *decoded;
    }
  }
}

TEST_F(ValueCodecTest, AScaledValueWithACommaDecodesLikeOneWithAPoint) {
  SetDecimalSeparator(',');
  const std::string withComma = ValueCodec::Encode(Key, 59.91273);
  SetDecimalSeparator('.');
  const std::string withPoint = ValueCodec::Encode(Key, 59.91273);
  EXPECT_NE(withComma.find(','), std::string::npos);
  // Swapping the separator must be enough to make the two texts equal, so the check digits do not
  // depend on it.
  std::string converted = withComma;
  converted[converted.find(',')] = '.';
  EXPECT_EQ(converted, withPoint);
  // The environment is set to a point by now, yet the text with a comma must decode as well.
  EXPECT_EQ(ValueCodec::Decode(Key, withComma), "59.91273");
  EXPECT_EQ(ValueCodec::Decode(Key, withPoint), "59.91273");
}

TEST_F(ValueCodecTest, DifferentKeysScaleDifferently) {
  // The mean codes are 49 and 57. Both texts are positive and have no sign, so substr(2) skips
  // just the check digits and compares the scaled values.
  const std::string a = ValueCodec::Encode("11111111", 59.91273);
  const std::string b = ValueCodec::Encode("99999999", 59.91273);
  EXPECT_NE(a.substr(2), b.substr(2));
  EXPECT_EQ(ValueCodec::Decode("99999999", b), "59.91273");
}

TEST_F(ValueCodecTest, DecodingRoundsHalfwayToEven) {
  // With the key "0" the mean code is 48, so a scaled value r decodes to r / ScaleFactor * 48
  // before rounding. Look for scaled values that land exactly halfway between two steps of the
  // eleventh decimal, and see that each goes to the even step.
  int evenCases = 0, oddCases = 0;
  for (int step = 0; step < 400; ++step) {
    const double scaled = (step + 0.5) * 1e-11 / 48.0 * ValueCodec::ScaleFactor;
    // Floating-point error moves many of these values off the exact half. Those are skipped,
    // because they would test ordinary rounding instead of the tie.
    if (scaled / ValueCodec::ScaleFactor * 48.0 * 1e11 != step + 0.5) {
      continue;
    }
    (step % 2 == 0 ? evenCases : oddCases)++;
    // The text is put together by hand because the test needs this exact scaled value, with check
    // digits that match it.
    const std::string encoded =
        ValueCodec::CheckDigits("0", scaled) + ConvertHelper::ToText(scaled);
    const std::optional<std::string> decoded = ValueCodec::Decode("0", encoded);
    ASSERT_TRUE(decoded.has_value());
    // Step 2 stands for 2.5 and goes to 2, while step 3 stands for 3.5 and goes to 4.
    const int expected = step % 2 == 0 ? step : step + 1;
    EXPECT_EQ(std::llround(ConvertHelper::ParseNumber(decoded) * 1e11), expected) << step;
  }
  // Without these two checks the test would pass even if the filter above had skipped every step.
  EXPECT_GT(evenCases, 0);
  EXPECT_GT(oddCases, 0);
}

TEST_F(ValueCodecTest, WrongCheckDigitsAndMissingInput) {
  std::string encoded = ValueCodec::Encode(Key, 59.91273);
  // A positive value has no sign, so index 1 is the second check digit. It moves up by one, with 9
  // going to 0, and is therefore sure to be wrong.
  encoded[1] = encoded[1] == '9' ? '0' : static_cast<char>(encoded[1] + 1);
  EXPECT_EQ(ValueCodec::Decode(Key, encoded), std::nullopt);
  EXPECT_FALSE(ValueCodec::Verify(Key, encoded));
  // The digits of the two keys add up to 48 and 15. The sums differ by 33, so neither check digit
  // can match.
  EXPECT_EQ(ValueCodec::Decode("12345", ValueCodec::Encode(Key, 59.91273)), std::nullopt);

  // Three outcomes are kept apart: unusable input gives an empty text, wrong check digits give no
  // value, and a scaled part that is not a number raises.
  EXPECT_EQ(ValueCodec::Encode(std::nullopt, 1.0), "");
  EXPECT_EQ(ValueCodec::Encode("no digits", 1.0), "");
  EXPECT_EQ(ValueCodec::Encode(Key, std::nan("")), "");
  EXPECT_EQ(ValueCodec::Decode(std::nullopt, "12"), "");
  EXPECT_EQ(ValueCodec::Decode(Key, std::nullopt), "");
  EXPECT_EQ(ValueCodec::Decode("no digits", "12345"), "");
  EXPECT_THROW(ValueCodec::Decode(Key, "12abc"), std::invalid_argument);
}

TEST_F(ValueCodecTest, EveryTextEncodingWritesReadsBack) {
  const double max = std::numeric_limits<double>::max();
  // Rounding by way of a multiplication by 1e11 would overflow above about 1.8e297. 1e297 lies
  // below that limit and 2e297 above it, so decoding must cope on both sides.
  for (const double value : {1e297, -1e297, 2e297, 1e300, -3.3e302, max / 1e4}) {
    const std::string encoded = ValueCodec::Encode(Key, value);
    ASSERT_FALSE(encoded.empty()) << value;
    EXPECT_EQ(encoded.find("inf"), std::string::npos) << encoded;
    const auto decoded = ValueCodec::Decode(Key, encoded);
    ASSERT_TRUE(decoded.has_value()) << value;
    const double read = ConvertHelper::ParseNumber(*decoded);
    EXPECT_TRUE(std::isfinite(read)) << *decoded;
    EXPECT_NEAR(read / value, 1.0, 1e-9) << value;
  }
  // Finite values whose scaled form would not be: refused, not written as "inf".
  for (const double value : {max, -max, max / 10}) {
    EXPECT_EQ(ValueCodec::Encode(Key, value), "") << value;
  }
}

// Minus zero equals zero when compared but can still be printed with a sign, so the whole texts
// are compared. -1e-13 is not zero, yet it must lose its sign too.
TEST_F(ValueCodecTest, NegativeZeroIsWrittenWithoutASign) {
  EXPECT_EQ(ValueCodec::Encode(Key, -0.0), ValueCodec::Encode(Key, 0.0));
  EXPECT_EQ(ValueCodec::Encode(Key, -1e-13).front() == '-', false);
}

} // namespace
} // namespace zelvor::test
