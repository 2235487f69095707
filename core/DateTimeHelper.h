#pragma once

#include "core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelvor::core {

// Date-time helpers over DateTime, which carries no zone of its own. Parsing raises
// std::invalid_argument for text that does not match.
class DateTimeHelper {
public:
  // Read exactly by ExactDateFormat.
  static DateTime ParseExact(std::string_view text);
  // Hours, minutes and days, fractions allowed.
  static DateTime AddA(const DateTime& value, double hours) { return value.AddHours(hours); }
  static DateTime AddB(const DateTime& value, double minutes) { return value.AddMinutes(minutes); }
  static DateTime AddC(const DateTime& value, double days) { return value.AddDays(days); }
  // "07:05": hour and minute, each padded to two digits.
  static std::string FormatTime(const DateTime& value);
  // "05.03.2017": day and month padded to two digits, the year in full and never padded.
  static std::string FormatDate(const DateTime& value);
  static DateTime DateOnly(const DateTime& value) { return value.Date(); }
  // The minimum date-time for none, blank text, no format, or a text that reads as the number
  // 0; otherwise the text read exactly by format.
  static DateTime ParseOrMin(const std::optional<std::string>& text,
                             const std::optional<std::string>& format);
  // The date-time written by a pattern (see DateTime::Format).
  static std::string Format(const DateTime& value, std::string_view format) {
    return value.Format(format);
  }
};

} // namespace zelvor::core
