/*
 * Passes telephony call events to one app-supplied handler: Create registers the centre with the
 * current device's telephony, and Deliver calls whichever handler is set at that moment.
 */
#include "platform/telephony/CTCallCenter.h"

#include "platform/Device.h"
#include "platform/telephony/CallNetwork.h"

namespace platform {

std::shared_ptr<CTCallCenter> CTCallCenter::Create() {
  std::shared_ptr<CTCallCenter> center(new CTCallCenter());
  Device::RequireCurrent().Telephony().Register(center);
  return center;
}

CTCallCenter::~CTCallCenter() = default;

CTCallCenter::CallEventHandler CTCallCenter::GetCallEventHandler() const {
  std::lock_guard lock(mutex_);
  return handler_;
}

void CTCallCenter::SetCallEventHandler(CallEventHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<std::shared_ptr<CTCall>> CTCallCenter::CurrentCalls() const {
  return Device::RequireCurrent().Telephony().CurrentCalls();
}

void CTCallCenter::Deliver(const std::shared_ptr<CTCall>& call) {
  // Copied under the lock but called without it, so a handler may itself call SetCallEventHandler;
  // holding the non-recursive mutex would deadlock.
  const CallEventHandler handler = GetCallEventHandler();
  if (handler) {
    handler(call);
  }
}

} // namespace platform
