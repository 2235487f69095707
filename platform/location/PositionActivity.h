#pragma once

namespace platform {

// What the system learns of the position the app keeps for its user: each save of it, and each
// save that removes it.
class PositionActivity {
public:
  static void Kept(double latitude, double longitude, double accuracy);
  static void Removed();
};

} // namespace platform
