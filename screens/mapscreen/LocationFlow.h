#pragma once

#include "foundation/HubStates.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/location/CLLocation.h"
#include "platform/location/CLLocationManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelvor {

class AppDelegate;

// The map screen's way to a position: address-book access first, then location authorisation
// and updates; every fix becomes the hub's current position. What the owner sees of it (the
// indicator, the alerts, the map) is the screen's, which the flow tells through its listener.
//
// Main thread only, but for the address book's answer, which is handed over.
class LocationFlow : public std::enable_shared_from_this<LocationFlow> {
public:
  // What the flow tells the screen it serves; nothing once the listener has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // Contacts may be used, or location updates have begun; may come on the address book's
    // thread.
    virtual void OnFlowAttention() = 0;
    // The flow begins, before the first location update is asked for.
    virtual void OnFlowStarting() = 0;
    virtual void OnFlowIndicator(LocationIndicatorState state) = 0;
    // Location is refused: the alert with this message, once per activation.
    virtual void OnLocationRefused(const std::string& messageKey) = 0;
    // Location is allowed but contacts are not: the alert saying so.
    virtual void OnContactsMissing() = 0;
    // Updates run with contacts allowed.
    virtual void OnUpdatesWithContacts() = 0;
    // A fix has become the current position.
    virtual void OnPositionChanged() = 0;
  };

  // The hub holds the address book, the location manager and the flags the flow sets. What it
  // posts on the bus is sent by `sender` (the screen), or by itself without one.
  LocationFlow(AppDelegate& hub, std::weak_ptr<Listener> listener, const void* sender = nullptr)
      : hub_(hub), listener_(std::move(listener)), sender_(sender != nullptr ? sender : this) {}

  void RequestContactsAccess();
  void StartLocationFlow();
  void StartLocationUpdates();
  // Starts the updates again, once the flow has begun.
  void RestartLocationUpdates();
  bool IsStarted() const { return started_; }
  // Location may be used, always or while the app is in use.
  static bool LocationAllowed();

private:
  // The answer arrives on the address book's thread.
  void OnContactsAccessAnswered(bool granted, const platform::ABError& error);
  void StartLocationFlowOnMainThread();
  void OnLocationsUpdated(const std::vector<platform::CLLocation>& locations);
  // The owner answered the prompt, changed the access in the settings, or switched the
  // services: the flow starts over as it does at start, on the main thread.
  void OnAuthorizationChanged(platform::CLAuthorizationStatus status);
  void Indicate(LocationIndicatorState state);
  void Attention();
  // Tells the listener, while it lives.
  template <class Tell> void TellListener(Tell tell) const {
    if (const auto listener = listener_.lock()) {
      tell(*listener);
    }
  }

  AppDelegate& hub_;
  std::weak_ptr<Listener> listener_;
  const void* const sender_;
  bool started_ = false;
};

} // namespace zelvor
