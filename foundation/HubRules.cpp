/*
 * Applies a new location fix to the app delegate's shared state and classifies accuracies and call
 * states. AdoptFix must run on the main thread.
 */
#include "foundation/HubRules.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "foundation/PositionInfo.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocation.h"
#include "platform/telephony/CTCall.h"

#include <cmath>
#include <memory>

namespace zelvor {

void HubRules::AdoptFix(AppDelegate& hub, const platform::CLLocation& fix, const void* sender) {
  platform::RequireMainThread("HubRules");
  const double accuracy = fix.HorizontalAccuracy();
  hub.CurrentAccuracyClass = AccuracyClassOf(accuracy, hub.AccuracyLimit);
  // Each fix gets a new object, so holders of the previous pointer keep the old position
  // unchanged.
  auto position = std::make_shared<PositionInfo>();
  position->SetAccuracy(accuracy);
  position->SetCoordinate(fix.Coordinate().Latitude, fix.Coordinate().Longitude);
  // The time of adoption, not the time recorded in the fix.
  position->Timestamp = core::DateTime::Now();
  hub.CurrentPosition = position;
  hub.HasCurrentPosition = true;
  // Posted last, so that observers find the new position already in the hub.
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::LocationUpdatedNotification, sender);
}

AccuracyClass HubRules::AccuracyClassOf(double accuracy, double limit) {
  // Not a number is never within the limit.
  return !std::isnan(accuracy) && accuracy <= limit ? AccuracyClass::Good : AccuracyClass::Rough;
}

// Any other state, a disconnected call included, counts as inactive.
bool HubRules::IsActiveCallState(const std::string& state) {
  return state == platform::CTCallStateDialing || state == platform::CTCallStateIncoming ||
         state == platform::CTCallStateConnected;
}

} // namespace zelvor
