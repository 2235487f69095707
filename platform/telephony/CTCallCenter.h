#pragma once

#include "platform/telephony/CTCall.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Reports the device's call events. The handler runs on the telephony thread; every live call
// centre of the app hears every event.
class CTCallCenter : public std::enable_shared_from_this<CTCallCenter> {
public:
  using CallEventHandler = std::function<void(const std::shared_ptr<CTCall>& call)>;

  static std::shared_ptr<CTCallCenter> Create();
  ~CTCallCenter();

  CallEventHandler GetCallEventHandler() const;
  void SetCallEventHandler(CallEventHandler handler);
  // The calls in progress on the device now, also those that began before this app process.
  std::vector<std::shared_ptr<CTCall>> CurrentCalls() const;

  void Deliver(const std::shared_ptr<CTCall>& call);

private:
  CTCallCenter() = default;
  mutable std::mutex mutex_;
  CallEventHandler handler_;
};

} // namespace platform
