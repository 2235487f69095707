#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CTCall;
class CTCallCenter;
class CTCarrier;
class CTTelephonyNetworkInfo;

// The cellular network as the app's call centres and network informations reach it.
class CallNetwork {
public:
  // The object hears of call events, or of carrier changes, from now on, while it lives; on a
  // telephony thread.
  virtual void Register(const std::shared_ptr<CTCallCenter>& center) = 0;
  virtual void Register(const std::shared_ptr<CTTelephonyNetworkInfo>& info) = 0;
  virtual std::shared_ptr<CTCarrier> Carrier() const = 0;
  // The device's calls that are being dialled, ring or are connected, whichever app placed them.
  virtual std::vector<std::shared_ptr<CTCall>> CurrentCalls() const = 0;
  // None: no cellular radio, or flight mode.
  virtual std::optional<std::string> RadioAccessTechnology() const = 0;

protected:
  ~CallNetwork() = default;
};

} // namespace platform
