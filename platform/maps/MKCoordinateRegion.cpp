#include "platform/maps/MKCoordinateRegion.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

MKCoordinateRegion MKCoordinateRegion::MakeWithDistance(CLLocationCoordinate2D center,
                                                        double latitudinalMeters,
                                                        double longitudinalMeters) {
  const auto& ellipsoid = GeographicLib::Ellipsoid::WGS84();
  // North-south the metres are measured along the meridian away from the nearer pole, and
  // taken twice: towards the pole the meridian may run over it and come back up.
  const double half = std::clamp(latitudinalMeters / 2.0, 0.0, ellipsoid.QuarterMeridian());
  double reached = 0.0;
  double longitude = 0.0;
  GeographicLib::Geodesic::WGS84().Direct(center.Latitude, center.Longitude,
                                          center.Latitude >= 0.0 ? 180.0 : 0.0, half, reached,
                                          longitude);
  const double latitudeDelta = 2.0 * std::abs(center.Latitude - reached);
  // East-west the metres lie along the centre's parallel, which shrinks to a point at a pole:
  // there any width spans every longitude.
  const double degree = ellipsoid.CircleRadius(center.Latitude) * std::numbers::pi / 180.0;
  const double metres = std::max(longitudinalMeters, 0.0);
  const double longitudeDelta = metres == 0.0 ? 0.0 : degree > 0.0 ? metres / degree : 360.0;
  return {center, {std::clamp(latitudeDelta, 0.0, 180.0), std::clamp(longitudeDelta, 0.0, 360.0)}};
}

} // namespace platform
