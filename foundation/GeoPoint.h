#pragma once

#include <string>

namespace zelvor {

// A latitude and longitude in degrees, set together.
class GeoPoint {
public:
  // Latitude first, then longitude.
  static constexpr const char* TextFormat = "({}, {})";

  GeoPoint(double latitude, double longitude) : Latitude(latitude), Longitude(longitude) {}

  std::string ToString() const;

  double Latitude;
  double Longitude;
};

} // namespace zelvor
