#pragma once

namespace zelvor {

class AppDelegate;

// Keeps the hub's stored position in the user defaults, shared by every screen that stores or
// removes it.
class StoredPositionStore {
public:
  // Writes latitude, longitude, accuracy and the timestamp's ticks of the hub's stored position,
  // and sets its accuracy class.
  static void Save(AppDelegate& hub);
  // Reads the stored position back into the hub when both coordinates are non-zero. A missing or
  // unreadable time keeps the position with the minimum date as its time.
  static void Load(AppDelegate& hub);
};

} // namespace zelvor
