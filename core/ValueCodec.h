#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor::core {

// Hides a decimal value (a coordinate) in a text that carries two check digits, keyed by a digit
// text (the registered mobile number). The encoded text is: a minus sign when the value is
// negative, the two check digits, then the value scaled by ScaleFactor / (mean character code
// of the key's digits), written in fixed notation with the device's decimal separator. The
// position service decodes with the same constants, so they must never change.
class ValueCodec {
public:
  // Weights of the first check digit over the first 15 digits of the value (the 16th entry is
  // never reached), and of the second over every digit, each repeating.
  static constexpr std::array<int, 16> WeightsA = {7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9};
  static constexpr std::array<int, 17> WeightsB = {2, 3, 4, 5, 6, 7, 8, 9, 2,
                                                   3, 4, 5, 6, 7, 8, 9, 1};
  static constexpr double ScaleFactor = 104729.0;
  // Gives a whole number its decimal point before the value is cut to 11 decimals.
  static constexpr std::string_view FractionForWhole = ".0";
  static constexpr int Decimals = 11;

  // Two digits from the value's first 11 decimals (or, for a whole value, its first 11 digits)
  // and the key's digits.
  static std::string CheckDigits(std::string_view key, double value);
  // The empty text for no key, a key without digits or a value that is not finite.
  static std::string Encode(const std::optional<std::string>& key, double value);
  // The value as text, to 11 decimals (halfway rounds to even); none when the check digits do
  // not match; the empty text for no key, a key without digits or no encoded text. A scaled
  // part that is not a number raises std::invalid_argument.
  static std::optional<std::string> Decode(const std::optional<std::string>& key,
                                           const std::optional<std::string>& encoded);
  static bool Verify(std::string_view key, std::string_view encoded);

private:
  struct Parts {
    bool Negative = false;
    std::string Check;
    std::string Rest;
  };
  static Parts Split(std::string_view encoded);
  static double MeanCode(std::string_view keyDigits);
};

} // namespace zelvor::core
