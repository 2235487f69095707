/*
 * Holds a location fix and measures the distance between two of them on the WGS-84 ellipsoid.
 */
#include "platform/location/CLLocation.h"

#include <GeographicLib/Geodesic.hpp>

#include <limits>

namespace platform {

// Altitude and both accuracies keep their default of 0, while course and speed stay at -1.
CLLocation::CLLocation(double latitude, double longitude)
    : coordinate_{latitude, longitude}, timestamp_(NSDate::Now()) {}

CLLocation::CLLocation(CLLocationCoordinate2D coordinate, double altitude,
                       double horizontalAccuracy, double verticalAccuracy, NSDate timestamp,
                       double course, double speed)
    : coordinate_(coordinate), altitude_(altitude), horizontalAccuracy_(horizontalAccuracy),
      verticalAccuracy_(verticalAccuracy), timestamp_(timestamp), course_(course), speed_(speed) {}

double CLLocation::DistanceFromLocation(const CLLocation& other) const {
  // A NaN coordinate fails this test too, since comparisons with NaN are false.
  if (!CLLocationCoordinate2DIsValid(coordinate_) ||
      !CLLocationCoordinate2DIsValid(other.coordinate_)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  double metres = 0.0;
  // Inverse() returns the arc length in degrees and puts the distance in its last argument. From
  // (0, 0) to (0, 1) that is about 111319 metres.
  GeographicLib::Geodesic::WGS84().Inverse(coordinate_.Latitude, coordinate_.Longitude,
                                           other.coordinate_.Latitude, other.coordinate_.Longitude,
                                           metres);
  return metres;
}

} // namespace platform
