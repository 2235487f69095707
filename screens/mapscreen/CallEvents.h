#pragma once

#include <functional>
#include <memory>

namespace platform {
class CTCall;
}

namespace zelvor {

// The device's call events as the map screen follows them: the shared call-state flags and the
// latch of a call that has just ended, the call-state notification, and the location profile of
// a connected call in the registered extra-service mode.
//
// Events arrive on the telephony thread; the flags are set and the notification is posted
// there, and the work of a connected or ended call is handed to the main thread.
class CallEvents : public std::enable_shared_from_this<CallEvents> {
public:
  // What the owner does; both run on the main thread, and an empty hook is skipped.
  struct Hooks {
    // A call connected while location updates run in the registered extra-service mode, after
    // the background location profile is in place.
    std::function<void()> Connected;
    // A call ended, before background location updates are turned off.
    std::function<void()> Disconnected;
  };

  explicit CallEvents(Hooks hooks) : hooks_(std::move(hooks)) {}

  // A new call centre for the app, whose events reach this object while it lives.
  void SubscribeCallEvents();
  void OnCallEvent(const std::shared_ptr<platform::CTCall>& call);
  static void ApplyBackgroundLocationProfile();

private:
  Hooks hooks_;
};

} // namespace zelvor
