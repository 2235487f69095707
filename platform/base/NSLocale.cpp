#include "platform/base/NSLocale.h"

#include "platform/Phone.h"

namespace platform {

std::string NSLocale::DecimalSeparator() {
  Phone* phone = Phone::Current();
  return phone != nullptr ? phone->Settings().decimalSeparator : std::string(".");
}

std::int64_t NSTimeZone::LocalOffsetSeconds(std::int64_t unixSeconds) {
  Phone* phone = Phone::Current();
  if (phone == nullptr) {
    return 0;
  }
  const auto& settings = phone->Settings();
  return settings.zoneOffset ? settings.zoneOffset(unixSeconds) : settings.utcOffsetSeconds;
}

} // namespace platform
