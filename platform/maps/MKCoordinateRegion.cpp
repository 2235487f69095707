#include "platform/maps/MKCoordinateRegion.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The latitude or longitude reached from the centre along an azimuth.
void Reach(CLLocationCoordinate2D center, double azimuth, double metres, double& latitude,
           double& longitude) {
  GeographicLib::Geodesic::WGS84().Direct(center.Latitude, center.Longitude, azimuth, metres,
                                          latitude, longitude);
}

} // namespace

MKCoordinateRegion MKCoordinateRegion::MakeWithDistance(CLLocationCoordinate2D center,
                                                        double latitudinalMeters,
                                                        double longitudinalMeters) {
  double northLat = 0.0, southLat = 0.0, eastLat = 0.0, westLat = 0.0;
  double lon = 0.0, eastLon = 0.0, westLon = 0.0;
  Reach(center, 0.0, latitudinalMeters / 2.0, northLat, lon);
  Reach(center, 180.0, latitudinalMeters / 2.0, southLat, lon);
  Reach(center, 90.0, longitudinalMeters / 2.0, eastLat, eastLon);
  Reach(center, -90.0, longitudinalMeters / 2.0, westLat, westLon);
  // Measured as the difference of the two longitudes, kept within one turn.
  double lonDelta = std::remainder(eastLon - westLon, 360.0);
  if (lonDelta < 0.0) {
    lonDelta += 360.0;
  }
  return {
      center,
      {std::clamp(std::abs(northLat - southLat), 0.0, 180.0), std::clamp(lonDelta, 0.0, 360.0)}};
}

} // namespace platform
