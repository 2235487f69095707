/*
 * Answers from the current device's settings, or with "." and UTC when there is no device.
 */
#include "platform/base/NSLocale.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"

namespace platform {

std::string NSLocale::DecimalSeparator() {
  Device* device = Device::Current();
  return device != nullptr ? device->Settings().DecimalSeparator : std::string(".");
}

std::int64_t NSTimeZone::LocalOffsetSeconds(std::int64_t unixSeconds) {
  Device* device = Device::Current();
  if (device == nullptr) {
    return 0;
  }
  const auto& settings = device->Settings();
  // A ZoneOffset function can vary with the instant; the plain number is the same for all.
  return settings.ZoneOffset ? settings.ZoneOffset(unixSeconds) : settings.UtcOffsetSeconds;
}

} // namespace platform
