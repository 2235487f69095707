#pragma once

namespace zelvor {

// The kind of device the app runs on.
class DeviceHelper {
public:
  static bool IsPad();
};

} // namespace zelvor
