#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class SCNetworkReachability;
}

namespace zelvor {

// One reachability probe: a fixed host and three watched targets (the link-local range, the
// default route and the host), each created on first use and then kept. The network and
// reception probes are two of these with their own state. Used from the main thread; only the
// change handlers may be added and removed from any thread.
class ReachabilityProbe {
public:
  using Handler = std::function<void()>;

  explicit ReachabilityProbe(std::string hostName) : HostName(std::move(hostName)) {}
  ReachabilityProbe(const ReachabilityProbe&) = delete;
  ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

  // Reachable, and either through the carrier network or without a connection to set up first.
  static bool FlagsAllowConnection(std::uint32_t flags);
  // Looks the host up afresh; false for an empty host name or when the flags cannot be read.
  static bool CanReachHost(const std::string& hostName);

  bool CheckLinkLocal(std::uint32_t& flags);
  bool CheckDefaultRoute(std::uint32_t& flags);
  int GetHostState();
  int GetInternetState();
  int GetLocalWifiState();

  // Raised on the main thread when a watched target changes.
  int AddChangedHandler(Handler handler);
  void RemoveChangedHandler(int id);

  std::string HostName;

private:
  struct Entry {
    int Id;
    std::shared_ptr<ReachabilityProbe::Handler> Handler;
  };
  void Watch(platform::SCNetworkReachability& target);
  static bool Check(const std::shared_ptr<platform::SCNetworkReachability>& target,
                    std::uint32_t& flags);
  void RaiseChanged();

  std::shared_ptr<platform::SCNetworkReachability> linkLocal_;
  std::shared_ptr<platform::SCNetworkReachability> defaultRoute_;
  std::shared_ptr<platform::SCNetworkReachability> host_;
  std::shared_ptr<std::function<void()>> callback_;
  std::mutex handlersMutex_;
  std::vector<Entry> handlers_;
  int lastHandlerId_ = 0;
};

} // namespace zelvor
