#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum SCNetworkReachabilityFlags : std::uint32_t {
  kSCNetworkReachabilityFlagsTransientConnection = 1u << 0,
  kSCNetworkReachabilityFlagsReachable = 1u << 1,
  kSCNetworkReachabilityFlagsConnectionRequired = 1u << 2,
  kSCNetworkReachabilityFlagsConnectionOnTraffic = 1u << 3,
  kSCNetworkReachabilityFlagsInterventionRequired = 1u << 4,
  kSCNetworkReachabilityFlagsConnectionOnDemand = 1u << 5,
  kSCNetworkReachabilityFlagsIsLocalAddress = 1u << 16,
  kSCNetworkReachabilityFlagsIsDirect = 1u << 17,
  kSCNetworkReachabilityFlagsIsWWAN = 1u << 18,
};

// Whether a target (an IPv4 address or a host name) can be reached, as the simulated phone's
// network reports it. A scheduled object hears changes of its target's flags on the main run
// loop, the one run loop of the simulated app.
class SCNetworkReachability : public std::enable_shared_from_this<SCNetworkReachability> {
public:
  using Callback = std::function<void(SCNetworkReachability& target, std::uint32_t flags)>;

  explicit SCNetworkReachability(std::string target) : target_(std::move(target)) {}
  ~SCNetworkReachability();

  // The target's name is the address written as "a.b.c.d".
  static std::shared_ptr<SCNetworkReachability>
  CreateWithAddress(const std::array<std::uint8_t, 4>& address);
  // None for an empty host name.
  static std::shared_ptr<SCNetworkReachability> CreateWithName(const std::string& hostName);

  const std::string& Target() const { return target_; }
  // False when the flags cannot be read; flags is then left as it was.
  bool GetFlags(std::uint32_t& flags) const;
  bool SetCallback(Callback callback);
  bool ScheduleWithRunLoop();
  bool UnscheduleFromRunLoop();

  // The phone calls this when the flags of a target change.
  static void TargetChanged(const std::string& target);

private:
  std::string target_;
  std::shared_ptr<Callback> callback_;
  bool scheduled_ = false;
};

} // namespace platform
