/*
 * Passes the location and the completion on to the current device's location source, which does
 * the lookup.
 */
#include "platform/location/CLGeocoder.h"

#include "platform/Device.h"
#include "platform/location/LocationSource.h"

namespace platform {

void CLGeocoder::ReverseGeocodeLocation(const CLLocation& location, Completion completion) {
  Device::RequireCurrent().Location().Lookup(location, std::move(completion));
}

} // namespace platform
