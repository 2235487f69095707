#pragma once

#include <optional>
#include <string>

namespace platform {

// The subscriber's cellular provider as the SIM reports it.
class CTCarrier {
public:
  explicit CTCarrier(std::optional<std::string> carrierName)
      : carrierName_(std::move(carrierName)) {}
  // None when the provider gives no name.
  const std::optional<std::string>& CarrierName() const { return carrierName_; }

private:
  std::optional<std::string> carrierName_;
};

} // namespace platform
