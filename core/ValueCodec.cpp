/*
 * Turns a number into a keyed text and back. Encode cuts the number, scales it and puts two check
 * digits before it; Decode and Verify take the text apart with Split and recompute those digits.
 * Both directions must go through CheckDigits with the scaled number, the only one a reader of the
 * text has before decoding.
 */
#include "core/ValueCodec.h"

#include "core/ConvertHelper.h"
#include "core/FixedTexts.h"
#include "core/StringHelper.h"

#include <cmath>
#include <cstdint>

namespace zelvor::core {
namespace {

// A number text with a decimal point, whatever the device writes.
std::string PointText(double value) {
  return StringHelper::ReplaceAll(ConvertHelper::ToText(value), texts::CommaText, texts::PointText);
}

} // namespace

// Averages character codes, not digit values: "12" gives (49 + 50) / 2 = 49.5. The key must not be
// empty, or this divides zero by zero; Encode and Decode return before that.
double ValueCodec::MeanCode(std::string_view keyDigits) {
  double sum = 0;
  for (const char digit : keyDigits) {
    sum += static_cast<unsigned char>(digit);
  }
  return sum / static_cast<double>(keyDigits.size());
}

// The sign is dropped first, so it never affects the digits. For key "12" and 3.5 the digits are 3
// and 5: the sums are 7*3 + 3*5 = 36 and 2*3 + 3*5 = 21, the key adds 3 to each, and 39 and 24
// give "94".
std::string ValueCodec::CheckDigits(std::string_view key, double value) {
  const std::string digits = StringHelper::DigitsOnly(
      StringHelper::TruncateDecimals(PointText(std::fabs(value)), texts::PointText, Decimals));
  std::int64_t sumA = 0;
  std::int64_t sumB = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int n = ConvertHelper::ParseIntOrZero(std::string(1, digits[i]));
    if (i < WeightsA.size() - 1) {
      sumA += WeightsA[i % WeightsA.size()] * n;
    }
    sumB += n * WeightsB[i % WeightsB.size()];
  }
  for (const char digit : StringHelper::DigitsOnly(key)) {
    sumA += digit - '0';
    sumB += digit - '0';
  }
  return std::to_string(sumA % 10) + std::to_string(sumB % 10);
}

std::string ValueCodec::Encode(const std::optional<std::string>& key, double value) {
  if (!key || !std::isfinite(value)) {
    return {};
  }
  const std::string keyDigits = StringHelper::DigitsOnly(*key);
  if (keyDigits.empty()) {
    return {};
  }
  std::string text = PointText(value);
  // Without a point, TruncateDecimals would find no whole part and turn 123 into .123.
  if (text.find(texts::PointText) == std::string::npos) {
    text += FractionForWhole;
  }
  text = StringHelper::TruncateDecimals(text, texts::PointText, Decimals);
  // With key "12", 99 becomes 99 / 49.5 * 104729 = 209458, and the encoded text is 19209458.
  const double scaled =
      ConvertHelper::ParseNumber(StringHelper::Trim(text)) / MeanCode(keyDigits) * ScaleFactor;
  // A value near the largest double scales past it; its text could never be read back.
  if (!std::isfinite(scaled)) {
    return {};
  }
  std::string scaledText = ConvertHelper::ToText(scaled);
  const std::string check = CheckDigits(*key, scaled);
  // The sign moves ahead of the check digits, where Split expects it: -99 gives -19209458.
  if (scaledText.find(texts::MinusSignText) != std::string::npos) {
    scaledText = *StringHelper::Remove(scaledText, texts::MinusSignText);
    return std::string(texts::MinusSignText) + check + scaledText;
  }
  return check + scaledText;
}

// Rest carries no sign for texts from Encode: -19209458 splits into check 19 and rest 209458, with
// Negative set.
ValueCodec::Parts ValueCodec::Split(std::string_view encoded) {
  Parts parts;
  parts.Negative =
      StringHelper::ContainsIgnoreCase(std::string(encoded), std::string(texts::MinusSignText));
  if (parts.Negative) {
    const std::string prefix = StringHelper::Left(3, encoded);
    parts.Rest = StringHelper::After(encoded, prefix);
    parts.Check = StringHelper::DigitsOnly(prefix);
  } else {
    parts.Check = StringHelper::Left(2, encoded);
    parts.Rest = StringHelper::After(encoded, parts.Check);
  }
  return parts;
}

std::optional<std::string> ValueCodec::Decode(const std::optional<std::string>& key,
                                              const std::optional<std::string>& encoded) {
  if (!key || !encoded) {
    return std::string();
  }
  const std::string keyDigits = StringHelper::DigitsOnly(*key);
  if (keyDigits.empty()) {
    return std::string();
  }
  const Parts parts = Split(*encoded);
  const double scaled = ConvertHelper::ParseNumber(parts.Rest);
  if (CheckDigits(keyDigits, scaled) != parts.Check) {
    return std::nullopt;
  }
  double value = scaled / ScaleFactor * MeanCode(keyDigits);
  // Rounded to the decimals the value was cut to; nearbyint rounds halfway to even. A value so
  // large that shifting it overflows has no decimals to round.
  const double shift = std::pow(10.0, Decimals);
  if (std::isfinite(value * shift)) {
    value = std::nearbyint(value * shift) / shift;
  }
  const std::string text = ConvertHelper::ToText(value);
  // A negative value that rounds to zero gets no minus sign.
  return parts.Negative && value != 0.0 ? std::string(texts::MinusSignText) + text : text;
}

bool ValueCodec::Verify(std::string_view key, std::string_view encoded) {
  const Parts parts = Split(encoded);
  return parts.Check == CheckDigits(key, ConvertHelper::ParseNumber(parts.Rest));
}

} // namespace zelvor::core
