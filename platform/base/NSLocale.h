#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The device's regional settings, which the phone's owner chooses.
class NSLocale {
public:
  // The decimal separator of numbers in the current locale.
  static std::string DecimalSeparator();
};

class NSTimeZone {
public:
  // Seconds east of UTC of the device's zone at the given instant (seconds since 1970 UTC).
  static std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);
};

} // namespace platform
