#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor::core {

// Number and Base64 conversions. Numbers are read with the point as decimal separator unless a
// function says otherwise; text that is not a number raises std::invalid_argument (a value out
// of range std::out_of_range). The device's decimal separator is a setting of its own: it
// governs only how ToText writes numbers and how ParseCulture reads them.
class ConvertHelper {
public:
  using Text = std::optional<std::string>;

  // The UTF-8 bytes of text in standard Base64 with padding.
  static std::string Base64Encode(std::string_view text);
  // Standard Base64 (white space ignored, padding required) decoded, the bytes read as UTF-8
  // with every invalid sequence replaced by U+FFFD. Anything that is not Base64 raises
  // std::invalid_argument whose message starts with Base64DecodeErrorText.
  static std::string Base64Decode(std::string_view text);
  // The bytes of standard Base64 by the same rules, not read as text.
  static std::string Base64DecodeBytes(std::string_view text);
  // Valid UTF-8 copied, each maximal invalid part replaced by one U+FFFD.
  static std::string RepairUtf8Text(std::string_view bytes);

  // A 32-bit float; surrounding white space and a leading sign are allowed.
  static float ParseFloat(std::string_view text);
  // 0 for none or the empty text; otherwise a whole number with an optional sign, white space
  // around it allowed.
  static std::int32_t ParseIntOrZero(const Text& text);
  // 0.0 for none or the empty text; otherwise white space is removed, a decimal comma becomes a
  // point, and the rest must be a number.
  static double ParseNumber(const Text& text);
  static double ToDouble(float value) { return value; }

  // The device's decimal separator, from the environment. Safe from any thread.
  static char DecimalSeparator();
  // The shortest text that reads back as the same value, in fixed notation (never with an
  // exponent, never "-0"), with the device's decimal separator.
  static std::string ToText(double value);
  // A number written with the device's decimal separator.
  static double ParseCulture(std::string_view text);
};

} // namespace zelvor::core
