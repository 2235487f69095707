#pragma once

#include "platform/telephony/CTCarrier.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Radio access technologies the device reports.
inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

// The device's cellular network: its provider and the radio in use, read live. The update
// handler runs on a telephony thread whenever the provider or the radio changes.
class CTTelephonyNetworkInfo : public std::enable_shared_from_this<CTTelephonyNetworkInfo> {
public:
  using CarrierUpdateHandler = std::function<void(const std::shared_ptr<CTCarrier>& carrier)>;

  static std::shared_ptr<CTTelephonyNetworkInfo> Create();
  ~CTTelephonyNetworkInfo();

  // None without a SIM.
  std::shared_ptr<CTCarrier> SubscriberCellularProvider() const;
  // None without a cellular radio or in flight mode.
  std::optional<std::string> CurrentRadioAccessTechnology() const;

  CarrierUpdateHandler GetSubscriberCellularProviderDidUpdateNotifier() const;
  void SetSubscriberCellularProviderDidUpdateNotifier(CarrierUpdateHandler handler);

  void Deliver(const std::shared_ptr<CTCarrier>& carrier);

private:
  CTTelephonyNetworkInfo() = default;
  mutable std::mutex mutex_;
  CarrierUpdateHandler handler_;
};

} // namespace platform
