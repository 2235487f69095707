#pragma once

#include "platform/location/CLGeocoder.h"
#include "platform/location/CLLocationManager.h"
#include "platform/location/LocationSource.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the phone is and what its owner allows: location services, the app's authorisation,
// the fixes the phone delivers and the answers of the reverse geocoder.
class SimulatedLocation final : public LocationSource {
public:
  CLAuthorizationStatus Status() const override;
  void SetStatus(CLAuthorizationStatus status);
  bool ServicesEnabled() const override;
  void SetServicesEnabled(bool enabled);
  // The owner's answer to the authorisation prompt: given to a pending prompt, else when the
  // app next asks, else a change in the system settings.
  void Answer(bool grant);
  void Prompt(bool always) override;
  // The prompt on screen, waiting for the owner: for always (true) or when in use (false).
  std::optional<bool> PromptShown() const;

  void Register(const std::shared_ptr<CLLocationManager>& manager) override;
  // A fix, delivered on the main thread to every manager that may receive it.
  void DeliverFix(double latitude, double longitude, double horizontalAccuracy);
  // The last fix that the app was allowed to receive; none before one.
  std::optional<CLLocation> LastFix() const;
  // A heading (degrees from true north), delivered on the main thread to every manager whose
  // heading updates run; headings need no authorisation.
  void DeliverHeading(double trueHeading);

  // The geocoder's answer from now on: address lines, or an error. Pending lookups get it too.
  void SetGeocodeAnswer(std::vector<std::string> lines);
  void SetGeocodeError(std::string error);
  void Lookup(const CLLocation& location, CLGeocoder::Completion completion) override;
  int GeocodeLookups() const;

  // Forgets the managers and lookups of an ended app process.
  void Reset();

private:
  struct GeocodeReply {
    std::optional<std::vector<std::string>> Lines;
    std::optional<std::string> Error;
  };
  void Reply(CLGeocoder::Completion completion, const GeocodeReply& reply);
  // Tells every live manager, on the main thread, what the app may now do. Called with the
  // lock held.
  void NotifyAuthorizationChange();

  mutable std::mutex mutex_;
  CLAuthorizationStatus status_ = kCLAuthorizationStatusNotDetermined;
  bool servicesEnabled_ = true;
  std::optional<bool> preparedAnswer_;
  std::optional<bool> pendingPromptAlways_;
  std::vector<std::weak_ptr<CLLocationManager>> managers_;
  std::optional<CLLocation> lastFix_;
  std::optional<GeocodeReply> geocodeAnswer_;
  std::vector<CLGeocoder::Completion> pendingLookups_;
  int lookups_ = 0;
};

} // namespace platform
