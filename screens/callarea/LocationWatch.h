#pragma once

#include <memory>
#include <vector>

namespace platform {
class CLHeading;
class CLLocation;
class CLLocationManager;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The call-area screen's own location manager: every fix becomes the hub's current position,
// every heading the hub's heading, posted on the bus. With location services off an alert
// says so and its button tries again; without a compass an alert says that.
//
// Main thread only.
class LocationWatch : public std::enable_shared_from_this<LocationWatch> {
public:
  // What the owner hears; nothing once it has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // A fix has become the current position.
    virtual void OnPositionChanged() = 0;
  };

  // The hub holds the desired accuracy, the position and the heading.
  // What it posts on the bus is sent by `sender` (the screen), or by itself without one.
  LocationWatch(AppDelegate& hub, std::weak_ptr<Listener> listener, const void* sender = nullptr)
      : hub_(hub), listener_(std::move(listener)), sender_(sender != nullptr ? sender : this) {}

  // Asks for authorisation and starts the location and heading updates, once the services are
  // there.
  void StartUpdates();
  const platform::CLLocationManager& LocationManager() const { return *locationManager_; }

private:
  void OnLocationAlertClicked(int buttonIndex);
  void OnLocationsUpdated(const std::vector<platform::CLLocation>& locations);
  void OnUpdatedHeading(const platform::CLHeading& heading);

  AppDelegate& hub_;
  std::weak_ptr<Listener> listener_;
  const void* const sender_;
  std::shared_ptr<platform::CLLocationManager> locationManager_;
  std::shared_ptr<platform::CLLocation> lastLocation_;
};

} // namespace zelvor
