#pragma once

#include <memory>

namespace platform {
class CTCall;
}

namespace zelvor {

class AppDelegate;

// The device's call events as the map screen follows them: the hub's call-state flags and the
// latch of a call that has just ended, the call-state notification, and the location profile of
// a connected call in the registered extra-service mode.
//
// Events arrive on the telephony thread; the flags are set and the notification is posted
// there, and the work of a connected or ended call is handed to the main thread.
class CallEvents : public std::enable_shared_from_this<CallEvents> {
public:
  // What the calls tell the owner; both on the main thread, and nothing once it has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // A call connected while location updates run in the registered extra-service mode, after
    // the background location profile is in place.
    virtual void OnCallConnected() = 0;
    // A call ended, before background location updates are turned off.
    virtual void OnCallEnded() = 0;
  };

  // The hub holds the call centre, the location manager and the flags the events set. What it
  // posts on the bus is sent by `sender` (the screen), or by itself without one.
  CallEvents(AppDelegate& hub, std::weak_ptr<Listener> listener, const void* sender = nullptr)
      : hub_(hub), listener_(std::move(listener)), sender_(sender != nullptr ? sender : this) {}

  // A new call centre for the app, whose events reach this object while it lives. A call that
  // began before this run counts as running, so that its end is heard as a call's end.
  void SubscribeCallEvents();
  // The device has a call that is being dialled, rings or is connected, whoever placed it.
  bool CallInProgress() const;
  void OnCallEvent(const std::shared_ptr<platform::CTCall>& call);
  void ApplyBackgroundLocationProfile();

private:
  // Background location updates belong to the registered extra-service mode on recent systems.
  bool BackgroundUpdatesApply() const;

  AppDelegate& hub_;
  std::weak_ptr<Listener> listener_;
  const void* const sender_;
};

} // namespace zelvor
