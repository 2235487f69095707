/*
 * Checks whichever host the probe's HostName holds at the call.
 */
#include "foundation/NetworkProbe.h"

namespace zelvor {

bool NetworkProbe::CanReachHost() { return ReachabilityProbe::CanReachHost(HostName()); }

} // namespace zelvor
