#pragma once

#include "platform/telephony/CallNetwork.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CTCallCenter;
class CTCarrier;
class CTTelephonyNetworkInfo;

struct TelephonyOrder {
  std::mutex mutex;
  std::condition_variable turn;
  std::uint64_t issued = 0;
  std::uint64_t delivered = 0;
};

// The call network around the phone: the phone's owner dials, answers and hangs up; every event
// reaches the app's live call centres on a telephony thread. The cellular provider and the radio
// in use belong to the device; their changes reach the app's live network informations the same
// way.
class SimulatedTelephony final : public CallNetwork {
public:
  SimulatedTelephony();
  void Register(const std::shared_ptr<CTCallCenter>& center) override;
  void Register(const std::shared_ptr<CTTelephonyNetworkInfo>& info) override;
  // Delivers a state ("dialing", "incoming", "connected", "disconnected" or the framework's
  // own state text) of the current call; a new call starts after a disconnect.
  void CallEvent(const std::string& state);
  // Forgets the call centres and network informations of an ended app process.
  void Reset();

  // The provider's name (none: a provider without a name); RemoveCarrier takes the SIM out.
  void SetCarrier(std::optional<std::string> name);
  void RemoveCarrier();
  std::shared_ptr<CTCarrier> Carrier() const override;
  // The call outlives an ended app process: it belongs to the device.
  std::vector<std::shared_ptr<CTCall>> CurrentCalls() const override;
  // None: no cellular radio, or flight mode.
  void SetRadioAccessTechnology(std::optional<std::string> technology);
  std::optional<std::string> RadioAccessTechnology() const override;

private:
  // Runs work on a telephony thread after every earlier event has been delivered.
  void DeliverInOrder(std::function<void()> work);
  void NotifyNetworkChange();

  mutable std::mutex networkMutex_;
  std::shared_ptr<CTCarrier> carrier_;
  std::optional<std::string> radio_;
  std::vector<std::weak_ptr<CTTelephonyNetworkInfo>> networkInfos_;
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<CTCallCenter>> centers_;
  int callNumber_ = 1;
  // The current call's state; none between calls.
  std::optional<std::string> callState_;
  // Events reach the app one after another, in the order they happened.
  std::shared_ptr<struct TelephonyOrder> order_;
};

} // namespace platform
