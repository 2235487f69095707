#pragma once

#include "foundation/StaticReachabilityProbe.h"

namespace zelvor {

// A second reachability probe with state of its own and a host of its own; its CanReachHost
// takes the host name. Used from the main thread.
class ReceptionProbe : public StaticReachabilityProbe<ReceptionProbe> {
public:
  static constexpr const char* DefaultHostName = "www.example.org";
};

} // namespace zelvor
