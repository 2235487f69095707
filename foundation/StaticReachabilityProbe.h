#pragma once

#include "foundation/ReachabilityProbe.h"
#include "platform/Process.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelvor {

// The static face of a reachability probe: one ReachabilityProbe per derived class and app
// process, created on first use with the class's DefaultHostName.
template <class Derived> class StaticReachabilityProbe {
public:
  // The host whose reachability GetHostState reports; the default until changed.
  static std::string& HostName() { return Probe().HostName; }
  static bool FlagsAllowConnection(std::uint32_t flags) {
    return ReachabilityProbe::FlagsAllowConnection(flags);
  }
  // False for an empty host name; otherwise the host's flags, read afresh.
  static bool CanReachHost(const std::string& hostName) {
    return ReachabilityProbe::CanReachHost(hostName);
  }
  static bool CheckLinkLocal(std::uint32_t& flags) { return Probe().CheckLinkLocal(flags); }
  static bool CheckDefaultRoute(std::uint32_t& flags) { return Probe().CheckDefaultRoute(flags); }
  static int GetHostState() { return Probe().GetHostState(); }
  static int GetInternetState() { return Probe().GetInternetState(); }
  static int GetLocalWifiState() { return Probe().GetLocalWifiState(); }

  // Changed: raised on the main thread when a watched target changes. The id removes the
  // handler; both are safe from any thread.
  static int AddChangedHandler(std::function<void()> handler) {
    return Probe().AddChangedHandler(std::move(handler));
  }
  static void RemoveChangedHandler(int id) { Probe().RemoveChangedHandler(id); }

protected:
  static ReachabilityProbe& Probe() { return platform::ProcessLocal<PerProcess>().Probe; }

private:
  struct PerProcess {
    ReachabilityProbe Probe{Derived::DefaultHostName};
  };
};

} // namespace zelvor
