#pragma once

#include "core/DateTime.h"

#include <string>
#include <string_view>

namespace zelvor::db {

// The text form in which date-time columns are stored, and its reader.
class DbDateText {
public:
  // yyyy-MM-dd HH:mm:ss.fffffff: the full precision of the ticks, sortable as text.
  static std::string Format(const core::DateTime& value);
  // Reads a date ("yyyy-MM-dd"), optionally followed by " " or "T", a time "HH:mm", optional
  // seconds with up to seven fractional digits, and an optional "Z" for universal time.
  // Throws std::invalid_argument for any other text.
  static core::DateTime Parse(std::string_view text);
};

} // namespace zelvor::db
