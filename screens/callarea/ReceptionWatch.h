#pragma once

#include <memory>

namespace platform {
class CTCarrier;
class CTTelephonyNetworkInfo;
} // namespace platform

namespace zelvor {

class AppDelegate;

// Whether the phone has a radio: asked afresh on every carrier update and whenever the owner
// asks again, written into the hub and posted on the bus.
//
// A check may run on any thread (carrier updates come on a telephony thread, the tick on the
// timer thread); the listener hears on the main thread.
class ReceptionWatch : public std::enable_shared_from_this<ReceptionWatch> {
public:
  // What the owner hears of each check; on the main thread, and nothing once it has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // Reception was checked and found as given, before the check is posted on the bus.
    virtual void OnReceptionChecked(bool reception) = 0;
  };

  // The hub holds the reception flag.
  // What it posts on the bus is sent by `sender` (the screen), or by itself without one.
  ReceptionWatch(AppDelegate& hub, std::weak_ptr<Listener> listener, const void* sender = nullptr)
      : hub_(hub), listener_(std::move(listener)), sender_(sender != nullptr ? sender : this) {}

  // Checks once, then again on each carrier update while this object lives.
  void StartWatching();
  // Any thread.
  void CheckReception();

private:
  void OnCarrierEvent(const std::shared_ptr<platform::CTCarrier>& carrier);
  static bool HasRadioAccess();

  AppDelegate& hub_;
  std::weak_ptr<Listener> listener_;
  const void* const sender_;
  // The object whose carrier updates are heard; kept for as long as this one lives.
  std::shared_ptr<platform::CTTelephonyNetworkInfo> networkInfo_;
};

} // namespace zelvor
