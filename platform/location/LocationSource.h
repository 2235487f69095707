#pragma once

#include "platform/location/CLGeocoder.h"
#include "platform/location/CLLocationManager.h"

#include <memory>

namespace platform {

// Where the device's fixes and addresses come from, and what its owner allows the app.
class LocationSource {
public:
  virtual CLAuthorizationStatus Status() const = 0;
  virtual bool ServicesEnabled() const = 0;
  // The app asks for authorisation: always (true) or when in use (false).
  virtual void Prompt(bool always) = 0;
  // The manager hears of fixes and headings from now on, while it lives.
  virtual void Register(const std::shared_ptr<CLLocationManager>& manager) = 0;
  // A reverse lookup; the completion runs on the main thread.
  virtual void Lookup(const CLLocation& location, CLGeocoder::Completion completion) = 0;

protected:
  ~LocationSource() = default;
};

} // namespace platform
