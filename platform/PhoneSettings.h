#pragma once

#include "platform/ui/UIDevice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace platform {

// What the phone's owner and the device set; survives app restarts.
struct PhoneSettings {
  std::string DecimalSeparator = ".";
  std::int64_t UtcOffsetSeconds = 0;
  // When set, the zone's offset at a given instant (seconds since 1970), for zones with changes.
  std::function<std::int64_t(std::int64_t unixSeconds)> ZoneOffset;
  // The notification types the user allows when the app asks.
  unsigned NotificationTypesGranted = 7;
  UIUserInterfaceIdiom Idiom = UIUserInterfaceIdiom::Phone;
  std::string SystemVersion = "8.1";
  // Opening a URL: refused (a false answer) or failing with this error.
  bool OpenUrlRefused = false;
  std::string OpenUrlError;
  // The main screen in points, and pixels per point.
  double ScreenWidth = 320.0;
  double ScreenHeight = 568.0;
  double ScreenScale = 2.0;
  // Font faces the device has.
  std::set<std::string> FontNames = {"Helvetica",
                                     "Helvetica-Bold",
                                     "HelveticaNeue",
                                     "HelveticaNeue-Light",
                                     "HelveticaNeue-Medium",
                                     "HelveticaNeue-Bold",
                                     "Georgia",
                                     "Courier"};
  // The rear camera, whether it has a torch, and whether it refuses the configuration lock.
  bool HasCamera = true;
  bool HasTorch = true;
  bool TorchLockRefused = false;
  // The device has a compass.
  bool HasCompass = true;
  // Reachability flags by target ("0.0.0.0", "169.254.0.0" or a host name); other targets
  // report the default. Reading the flags of a target in the failure set fails.
  std::map<std::string, std::uint32_t> ReachabilityFlags;
  std::uint32_t DefaultReachabilityFlags = 0x2;
  std::set<std::string> ReachabilityReadFailures;
};

} // namespace platform
