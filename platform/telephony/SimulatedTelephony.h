#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class CTCallCenter;

struct TelephonyOrder {
  std::mutex mutex;
  std::condition_variable turn;
  std::uint64_t issued = 0;
  std::uint64_t delivered = 0;
};

// The call network around the phone: the phone's owner dials, answers and hangs up; every event
// reaches the app's live call centres on a telephony thread.
class SimulatedTelephony {
public:
  void Register(const std::shared_ptr<CTCallCenter>& center);
  // Delivers a state ("dialing", "incoming", "connected", "disconnected" or the framework's
  // own state text) of the current call; a new call starts after a disconnect.
  void CallEvent(const std::string& state);
  // Forgets the call centres of an ended app process.
  void Reset();

private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<CTCallCenter>> centers_;
  int callNumber_ = 1;
  // Events reach the app one after another, in the order they happened.
  std::shared_ptr<struct TelephonyOrder> order_;
};

} // namespace platform
