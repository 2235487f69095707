#pragma once

#include "platform/base/NSDate.h"

#include <optional>
#include <string>

namespace platform {

// The zone name that makes a fire date follow the device's zone.
inline constexpr const char* NSSystemTimeZoneName = "system";

// A reminder the system shows at its fire date, also while the app is not running.
struct UILocalNotification {
  std::optional<NSDate> FireDate;
  // None: the fire date is an absolute instant.
  std::optional<std::string> TimeZone;
  std::optional<std::string> AlertBody;
  std::optional<std::string> AlertAction;
  std::optional<std::string> SoundName;
  // 0: fires once.
  int RepeatInterval = 0;
};

} // namespace platform
