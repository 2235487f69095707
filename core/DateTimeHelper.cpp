/*
 * Writes date-times as fixed-form text and reads them back, leaving calendar rules and pattern
 * matching to DateTime.
 */
#include "core/DateTimeHelper.h"

#include "core/ConvertHelper.h"
#include "core/FixedTexts.h"
#include "core/StringHelper.h"

#include <stdexcept>

namespace zelvor::core {
namespace {

// Only a single character gets the zero in front: 7 gives "07", 12 stays "12".
std::string Padded(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() == 1 ? std::string(texts::PadDigitText) + digits : digits;
}

} // namespace

DateTime DateTimeHelper::ParseExact(std::string_view text) {
  return DateTime::ParseExact(text, texts::ExactDateFormat);
}

std::string DateTimeHelper::FormatTime(const DateTime& value) {
  return Padded(value.Hour()) + std::string(texts::TimeSeparatorText) + Padded(value.Minute());
}

std::string DateTimeHelper::FormatDate(const DateTime& value) {
  return Padded(value.Day()) + std::string(texts::PointText) + Padded(value.Month()) +
         std::string(texts::PointText) + std::to_string(value.Year());
}

DateTime DateTimeHelper::ParseOrMin(const std::optional<std::string>& text,
                                    const std::optional<std::string>& format) {
  if (!text || StringHelper::Trim(*text).empty() || !format) {
    return DateTime::MinValue();
  }
  // A zero stands for "no date". Any other text, a number or not, is read as a date.
  try {
    // An exception here only shows that the text is not a plain zero, so it is dropped and the
    // text goes on to be read as a date.
    if (ConvertHelper::ParseNumber(text) == 0.0) {
      return DateTime::MinValue();
    }
  } catch (const std::exception&) {
  }
  // Outside the try, so a mismatch reaches the caller instead of turning into the minimum. The
  // text goes in untrimmed, and blanks around it count against the pattern.
  return DateTime::ParseExact(*text, *format);
}

} // namespace zelvor::core
