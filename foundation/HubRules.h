#pragma once

#include "foundation/HubStates.h"

#include <string>

namespace platform {
class CLLocation;
}

namespace zelvor {

class AppDelegate;

// The rules both emergency screens apply to the hub, kept in one place so that the screens
// cannot drift apart on accuracy or on calls.
class HubRules {
public:
  // A fix becomes the hub's current position: a new record with its coordinate, accuracy and
  // the time now, the accuracy class against the hub's limit, and the location notification,
  // posted with the sender as its object. Main thread only.
  static void AdoptFix(AppDelegate& hub, const platform::CLLocation& fix, const void* sender);
  // Good when the accuracy is a number no greater than the limit, else rough.
  static AccuracyClass AccuracyClassOf(double accuracy, double limit);
  // A call counts as running while it is being dialled, rings or is connected.
  static bool IsActiveCallState(const std::string& state);
};

} // namespace zelvor
