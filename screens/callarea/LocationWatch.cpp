/*
 * Brings the device's fixes and headings into the hub. StartUpdates prepares one location manager
 * and starts both kinds of update, or tells the user which is unavailable. A fix goes through
 * HubRules::AdoptFix and then to the listener, while a heading is written to the hub directly and
 * announced on the bus only.
 */
#include "screens/callarea/LocationWatch.h"

#include "foundation/AppDelegate.h"
#include "foundation/HubRules.h"
#include "foundation/MapHelper.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

void LocationWatch::StartUpdates() {
  platform::RequireMainThread("LocationWatch");
  // The alert's answer can run this method again; the same manager is then set up anew rather than
  // replaced.
  if (!locationManager_) {
    locationManager_ = platform::CLLocationManager::Create();
  }
  locationManager_->SetDesiredAccuracy(hub_.DesiredAccuracy);
  const OsVersion version = OsVersion::Get();
  if (version >= OsVersion(8, 0)) {
    locationManager_->RequestWhenInUseAuthorization();
  }
  if (version >= OsVersion(6, 0)) {
    // The handlers are in place before the updates start, so the first fix finds one.
    locationManager_->SetLocationsUpdatedHandler(
        platform::BindWeak(weak_from_this(), &LocationWatch::OnLocationsUpdated));
    locationManager_->SetHeadingUpdatedHandler(
        platform::BindWeak(weak_from_this(), &LocationWatch::OnUpdatedHeading));
  }
  if (platform::CLLocationManager::LocationServicesEnabled()) {
    locationManager_->StartUpdatingLocation();
  } else {
    CallAreaSupport::ShowOkAlert(
        CallAreaTexts::LocationOffTitleKey, CallAreaTexts::LocationOffMessageKey,
        platform::BindWeak(weak_from_this(), &LocationWatch::OnLocationAlertClicked));
  }
  if (platform::CLLocationManager::HeadingAvailable()) {
    locationManager_->SetHeadingFilter(1.0);
    locationManager_->StartUpdatingHeading();
  } else {
    CallAreaSupport::ShowOkAlert(CallAreaTexts::HeadingOffTitleKey,
                                 CallAreaTexts::HeadingOffMessageKey);
  }
}

void LocationWatch::OnLocationAlertClicked(int buttonIndex) {
  // Index 0 tries again, so the alert comes back while location services stay off.
  if (buttonIndex == 0) {
    StartUpdates();
  }
}

void LocationWatch::OnLocationsUpdated(const std::vector<platform::CLLocation>& locations) {
  if (locations.empty()) {
    return;
  }
  // Core Location puts the newest fix last; the earlier ones in the batch are passed over.
  lastLocation_ = std::make_shared<platform::CLLocation>(locations.back());
  HubRules::AdoptFix(hub_, *lastLocation_, sender_);
  if (const auto listener = listener_.lock()) {
    listener->OnPositionChanged();
  }
}

void LocationWatch::OnUpdatedHeading(const platform::CLHeading& heading) {
  // Negated so that adding it to a bearing gives the angle relative to the device: facing 90
  // degrees stores about -1.57, and a target at bearing 90 comes out at 0, straight ahead.
  hub_.HeadingRadians = -MapHelper::DegToRad(heading.TrueHeading());
  hub_.HasHeading = true;
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::HeadingUpdatedNotification, sender_);
}

} // namespace zelvor
