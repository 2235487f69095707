/*
 * Answers carrier and radio queries by asking the current device each time, and passes carrier
 * updates to one replaceable handler, guarded by mutex_ because setting and delivery can happen on
 * different threads.
 */
#include "platform/telephony/CTTelephonyNetworkInfo.h"

#include "platform/Device.h"
#include "platform/telephony/CallNetwork.h"

namespace platform {

std::shared_ptr<CTTelephonyNetworkInfo> CTTelephonyNetworkInfo::Create() {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<CTTelephonyNetworkInfo> info(new CTTelephonyNetworkInfo());
  Device::RequireCurrent().Telephony().Register(info);
  return info;
}

CTTelephonyNetworkInfo::~CTTelephonyNetworkInfo() = default;

std::shared_ptr<CTCarrier> CTTelephonyNetworkInfo::SubscriberCellularProvider() const {
  return Device::RequireCurrent().Telephony().Carrier();
}

std::optional<std::string> CTTelephonyNetworkInfo::CurrentRadioAccessTechnology() const {
  return Device::RequireCurrent().Telephony().RadioAccessTechnology();
}

CTTelephonyNetworkInfo::CarrierUpdateHandler
CTTelephonyNetworkInfo::GetSubscriberCellularProviderDidUpdateNotifier() const {
  std::lock_guard lock(mutex_);
  return handler_;
}

void CTTelephonyNetworkInfo::SetSubscriberCellularProviderDidUpdateNotifier(
    CarrierUpdateHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void CTTelephonyNetworkInfo::Deliver(const std::shared_ptr<CTCarrier>& carrier) {
  // The copy keeps the callable alive if another thread replaces it during the call; without a
  // handler the update is dropped.
  const CarrierUpdateHandler handler = GetSubscriberCellularProviderDidUpdateNotifier();
  if (handler) {
    handler(carrier);
  }
}

} // namespace platform
