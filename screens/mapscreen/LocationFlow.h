#pragma once

#include "foundation/HubStates.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/location/CLLocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelvor {

// The map screen's way to a position: address-book access first, then location authorisation
// and updates; every fix becomes the shared current position. What the owner sees of it (the
// indicator, the alerts, the map) is the screen's, reached through the hooks.
//
// Main thread only, but for the address book's answer, which is handed over.
class LocationFlow : public std::enable_shared_from_this<LocationFlow> {
public:
  // What the flow asks of the screen it serves; an empty hook is skipped.
  struct Hooks {
    // Contacts may be used, or location updates have begun.
    std::function<void()> Attention;
    // The flow begins, before the first location update is asked for.
    std::function<void()> Starting;
    std::function<void(LocationIndicatorState)> Indicator;
    // Location is refused: the alert with this message, once per activation.
    std::function<void(const std::string& messageKey)> LocationAlert;
    // Location is allowed but contacts are not: the alert saying so.
    std::function<void()> ContactsMissingAlert;
    // Updates run with contacts allowed.
    std::function<void()> UpdatesWithContacts;
    // A fix has become the current position.
    std::function<void()> PositionChanged;
  };

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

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
  void Indicate(LocationIndicatorState state);
  void Attention();

  Hooks hooks_;
  bool started_ = false;
};

} // namespace zelvor
