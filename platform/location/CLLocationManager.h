#pragma once

#include "platform/location/CLHeading.h"
#include "platform/location/CLLocation.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum CLAuthorizationStatus {
  kCLAuthorizationStatusNotDetermined = 0,
  kCLAuthorizationStatusRestricted = 1,
  kCLAuthorizationStatusDenied = 2,
  kCLAuthorizationStatusAuthorizedAlways = 3,
  kCLAuthorizationStatusAuthorizedWhenInUse = 4,
};

// The status by name, for console lines and the journal: "when in use", "denied", ...
const char* CLAuthorizationStatusName(CLAuthorizationStatus status);
// Whether the status lets the app receive fixes: always, or while in use.
bool CLAuthorizationStatusAllowsLocation(CLAuthorizationStatus status);

enum class CLActivityType { Other = 1, AutomotiveNavigation = 2, Fitness = 3, OtherNavigation = 4 };

// Location updates for the app. Fixes arrive on the main thread while updates run, the app is
// authorised and location services are on.
class CLLocationManager {
public:
  using LocationsHandler = std::function<void(const std::vector<CLLocation>& locations)>;
  using HeadingHandler = std::function<void(const CLHeading& heading)>;
  using AuthorizationHandler = std::function<void(CLAuthorizationStatus status)>;

  static std::shared_ptr<CLLocationManager> Create();
  static CLAuthorizationStatus AuthorizationStatus();
  static bool LocationServicesEnabled();
  // The device has a compass.
  static bool HeadingAvailable();

  void SetActivityType(CLActivityType type) { activityType_ = type; }
  CLActivityType ActivityType() const { return activityType_; }
  void SetDesiredAccuracy(double metres);
  double DesiredAccuracy() const { return desiredAccuracy_; }
  void SetDistanceFilter(double metres);
  double DistanceFilter() const { return distanceFilter_; }
  void SetAllowsBackgroundLocationUpdates(bool allows);
  bool AllowsBackgroundLocationUpdates() const { return allowsBackground_; }

  void RequestWhenInUseAuthorization();
  void RequestAlwaysAuthorization();
  void StartUpdatingLocation();
  void StopUpdatingLocation();
  bool IsUpdatingLocation() const { return updating_; }

  // Headings arrive on the main thread while heading updates run; the filter is in degrees.
  void SetHeadingFilter(double degrees) { headingFilter_ = degrees; }
  double HeadingFilter() const { return headingFilter_; }
  void StartUpdatingHeading();
  void StopUpdatingHeading();
  bool IsUpdatingHeading() const { return updatingHeading_; }
  void SetHeadingUpdatedHandler(HeadingHandler handler) { headingHandler_ = std::move(handler); }
  void DeliverHeading(const CLHeading& heading);

  // The handler of the authorisation-changed event: the owner answered the prompt, changed the
  // app's access in the system settings, or switched location services on or off. On the main
  // thread.
  void SetAuthorizationChangedHandler(AuthorizationHandler handler) {
    authorizationHandler_ = std::move(handler);
  }
  void DeliverAuthorizationChange(CLAuthorizationStatus status);

  // The handler of the locations-updated event.
  void SetLocationsUpdatedHandler(LocationsHandler handler) { handler_ = std::move(handler); }
  void Deliver(const std::vector<CLLocation>& locations);

private:
  CLActivityType activityType_ = CLActivityType::Other;
  double desiredAccuracy_ = -1.0;
  double distanceFilter_ = -1.0;
  bool allowsBackground_ = false;
  bool updating_ = false;
  LocationsHandler handler_;
  double headingFilter_ = 1.0;
  bool updatingHeading_ = false;
  HeadingHandler headingHandler_;
  AuthorizationHandler authorizationHandler_;
};

} // namespace platform
