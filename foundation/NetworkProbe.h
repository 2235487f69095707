#pragma once

#include "foundation/StaticReachabilityProbe.h"

namespace zelvor {

// Whether the device reaches the internet, and how (a NetworkState), from the reachability of
// the default route, the link-local range and a host that stands for the internet at large.
// Used from the main thread.
class NetworkProbe : public StaticReachabilityProbe<NetworkProbe> {
public:
  static constexpr const char* DefaultHostName = "www.example.com";

  // False for an empty HostName; otherwise the host's flags, read afresh.
  static bool CanReachHost();
};

} // namespace zelvor
