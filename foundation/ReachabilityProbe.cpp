/*
 * Turns the system's reachability flags into a yes or no or into a NetworkState number, and tells
 * handlers when a watched target changes. A target is made and watched by the first query that
 * needs it, so until then its changes are not reported. CanReachHost stands apart: it makes a
 * target for the one question and watches nothing. The mutex guards only the handler list and its
 * id counter.
 */
#include "foundation/ReachabilityProbe.h"

#include "foundation/NetworkState.h"
#include "platform/device/SCNetworkReachability.h"

#include <algorithm>

namespace zelvor {
namespace {

using platform::SCNetworkReachability;

constexpr std::uint32_t Reachable = platform::kSCNetworkReachabilityFlagsReachable;
constexpr std::uint32_t ConnectionRequired =
    platform::kSCNetworkReachabilityFlagsConnectionRequired;
constexpr std::uint32_t IsDirect = platform::kSCNetworkReachabilityFlagsIsDirect;
constexpr std::uint32_t IsWWAN = platform::kSCNetworkReachabilityFlagsIsWWAN;

constexpr std::array<std::uint8_t, 4> LinkLocalAddress{169, 254, 0, 0};
constexpr std::array<std::uint8_t, 4> DefaultRouteAddress{0, 0, 0, 0};

} // namespace

bool ReachabilityProbe::FlagsAllowConnection(std::uint32_t flags) {
  // Reachable with a connection still required is a no, but the same flags together with IsWWAN
  // are a yes.
  return (flags & Reachable) != 0 && ((flags & IsWWAN) != 0 || (flags & ConnectionRequired) == 0);
}

bool ReachabilityProbe::CanReachHost(const std::string& hostName) {
  if (hostName.empty()) {
    return false;
  }
  auto target = SCNetworkReachability::CreateWithName(hostName);
  std::uint32_t flags = 0;
  return target && target->GetFlags(flags) && FlagsAllowConnection(flags);
}

void ReachabilityProbe::Watch(SCNetworkReachability& target) {
  if (!callback_) {
    // One callback serves all the targets, so a handler learns that something changed but not
    // what; it has to query the state again.
    callback_ = std::make_shared<std::function<void()>>([this] { RaiseChanged(); });
  }
  target.SetCallback(
      [callback = callback_](SCNetworkReachability&, std::uint32_t) { (*callback)(); });
  // The callback set above fires only once the target is scheduled on a run loop.
  target.ScheduleWithRunLoop();
}

bool ReachabilityProbe::Check(const std::shared_ptr<SCNetworkReachability>& target,
                              std::uint32_t& flags) {
  return target && target->GetFlags(flags) && FlagsAllowConnection(flags);
}

bool ReachabilityProbe::CheckLinkLocal(std::uint32_t& flags) {
  if (!linkLocal_) {
    linkLocal_ = SCNetworkReachability::CreateWithAddress(LinkLocalAddress);
    Watch(*linkLocal_);
  }
  return Check(linkLocal_, flags);
}

bool ReachabilityProbe::CheckDefaultRoute(std::uint32_t& flags) {
  if (!defaultRoute_) {
    defaultRoute_ = SCNetworkReachability::CreateWithAddress(DefaultRouteAddress);
    Watch(*defaultRoute_);
  }
  return Check(defaultRoute_, flags);
}

int ReachabilityProbe::GetHostState() {
  std::uint32_t flags = 0;
  bool read = false;
  if (!host_) {
    // A host name the network cannot look up gives no target: offline.
    host_ = SCNetworkReachability::CreateWithName(HostName);
    // Nothing is kept on failure, so the next call tries the lookup again.
    if (!host_) {
      return NetworkState::Offline;
    }
    read = host_->GetFlags(flags);
    Watch(*host_);
  } else {
    read = host_->GetFlags(flags);
  }
  if (!read || !FlagsAllowConnection(flags)) {
    return NetworkState::Offline;
  }
  return (flags & IsWWAN) != 0 ? NetworkState::Cellular : NetworkState::WiFi;
}

int ReachabilityProbe::GetInternetState() {
  std::uint32_t flags = 0;
  const bool allowed = CheckDefaultRoute(flags);
  // A direct flag means that no gateway is involved, which for the default route counts as no way
  // to the internet. For the link-local range, in GetLocalWifiState, the same flag is what makes
  // the answer WiFi.
  if (allowed && (flags & IsDirect) != 0) {
    return NetworkState::Offline;
  }
  // Tested before plain reachability, since a reachable carrier route would otherwise be reported
  // as WiFi.
  if ((flags & IsWWAN) != 0) {
    return NetworkState::Cellular;
  }
  // Flags that do not say the route is reachable (a connection still required, a direct link
  // alone) are no connection at all.
  return (flags & Reachable) != 0 ? NetworkState::WiFi : NetworkState::Offline;
}

int ReachabilityProbe::GetLocalWifiState() {
  std::uint32_t flags = 0;
  return CheckLinkLocal(flags) && (flags & IsDirect) != 0 ? NetworkState::WiFi
                                                          : NetworkState::Offline;
}

int ReachabilityProbe::AddChangedHandler(Handler handler) {
  std::lock_guard lock(handlersMutex_);
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
  // handler.
  handlers_.push_back({++lastHandlerId_, std::make_shared<Handler>(std::move(handler))});
  return lastHandlerId_;
}

void ReachabilityProbe::RemoveChangedHandler(int id) {
  std::lock_guard lock(handlersMutex_);
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [id](const Entry& entry) { return entry.Id == id; }),
                  handlers_.end());
}

void ReachabilityProbe::RaiseChanged() {
  std::vector<Entry> handlers;
  {
    std::lock_guard lock(handlersMutex_);
    // The handlers run from a copy, outside the lock, because the mutex is not recursive and a
    // handler may add or remove handlers itself. One that is removed during the round can still be
    // called in it; the shared pointer keeps it alive until then.
    handlers = handlers_;
  }
  for (const auto& entry : handlers) {
    // An empty function can be registered, and calling it would throw.
    if (*entry.Handler) {
      (*entry.Handler)();
    }
  }
}

} // namespace zelvor
