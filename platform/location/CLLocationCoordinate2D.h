#pragma once

namespace platform {

// A position in degrees on the WGS-84 ellipsoid.
struct CLLocationCoordinate2D {
  double Latitude = 0.0;
  double Longitude = 0.0;
  friend bool operator==(const CLLocationCoordinate2D&, const CLLocationCoordinate2D&) = default;
};

inline CLLocationCoordinate2D CLLocationCoordinate2DMake(double latitude, double longitude) {
  return {latitude, longitude};
}

// Latitude within -90 to 90 and longitude within -180 to 180, both numbers.
inline bool CLLocationCoordinate2DIsValid(const CLLocationCoordinate2D& coordinate) {
  return coordinate.Latitude >= -90.0 && coordinate.Latitude <= 90.0 &&
         coordinate.Longitude >= -180.0 && coordinate.Longitude <= 180.0;
}

} // namespace platform
