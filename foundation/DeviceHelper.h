#pragma once

namespace zelvor {

// The kind of device the app runs on.
class DeviceHelper {
public:
  static bool IsPad();
  // A phone whose main screen is at least 1136 pixels high.
  static bool IsTallPhone();
  // A phone whose main screen is less than 1100 pixels high.
  static bool IsSmallPhone();
};

} // namespace zelvor
