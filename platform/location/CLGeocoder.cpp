#include "platform/location/CLGeocoder.h"

#include "platform/Phone.h"
#include "platform/location/SimulatedLocation.h"

namespace platform {

void CLGeocoder::ReverseGeocodeLocation(const CLLocation& location, Completion completion) {
  Phone::RequireCurrent().Location().Lookup(location, std::move(completion));
}

} // namespace platform
