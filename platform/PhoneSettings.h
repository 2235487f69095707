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
  std::string decimalSeparator = ".";
  std::int64_t utcOffsetSeconds = 0;
  // When set, the zone's offset at a given instant (seconds since 1970), for zones with changes.
  std::function<std::int64_t(std::int64_t unixSeconds)> zoneOffset;
  // The notification types the user allows when the app asks.
  unsigned notificationTypesGranted = 7;
  UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::Phone;
  std::string systemVersion = "8.1";
  // Opening a URL: refused (a false answer) or failing with this error.
  bool openUrlRefused = false;
  std::string openUrlError;
  // The main screen in points, and pixels per point.
  double screenWidth = 320.0;
  double screenHeight = 568.0;
  double screenScale = 2.0;
  // Font faces the device has.
  std::set<std::string> fontNames = {"Helvetica",
                                     "Helvetica-Bold",
                                     "HelveticaNeue",
                                     "HelveticaNeue-Light",
                                     "HelveticaNeue-Medium",
                                     "HelveticaNeue-Bold",
                                     "Georgia",
                                     "Courier"};
  // The rear camera, whether it has a torch, and whether it refuses the configuration lock.
  bool hasCamera = true;
  bool hasTorch = true;
  bool torchLockRefused = false;
  // The device has a compass.
  bool hasCompass = true;
  // Reachability flags by target ("0.0.0.0", "169.254.0.0" or a host name); other targets
  // report the default. Reading the flags of a target in the failure set fails.
  std::map<std::string, std::uint32_t> reachabilityFlags;
  std::uint32_t defaultReachabilityFlags = 0x2;
  std::set<std::string> reachabilityReadFailures;
};

} // namespace platform
