#pragma once

#include <memory>

namespace platform {
class CTCall;
class CTCallCenter;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The call-area screen's own call centre: each event sets the hub's call flag, is written to
// the console and posted on the bus.
//
// Events arrive on the telephony thread; the listener hears on the main thread.
class CallStateWatch : public std::enable_shared_from_this<CallStateWatch> {
public:
  // What the owner hears; on the main thread, and nothing once it has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // A call began or ended; the hub's flag is set.
    virtual void OnCallStateChanged() = 0;
  };

  // The hub holds the call flag.
  // What it posts on the bus is sent by `sender` (the screen), or by itself without one.
  CallStateWatch(AppDelegate& hub, std::weak_ptr<Listener> listener, const void* sender = nullptr)
      : hub_(hub), listener_(std::move(listener)), sender_(sender != nullptr ? sender : this) {}

  // A call centre whose events reach this object while it lives.
  void StartWatching();
  void OnCallEvent(const std::shared_ptr<platform::CTCall>& call);

private:
  AppDelegate& hub_;
  std::weak_ptr<Listener> listener_;
  const void* const sender_;
  std::shared_ptr<platform::CTCallCenter> callCenter_;
};

} // namespace zelvor
