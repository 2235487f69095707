/*
 * Does the arithmetic on coordinates for the maps and moves a map view to a position. Distances
 * are left to CLLocation, while the longitude span and the centre are worked out here with
 * trigonometry in radians. No state is kept, so a calculation depends on its arguments alone.
 */
#include "foundation/MapHelper.h"

#include "foundation/BearingHelper.h"

#include "platform/location/CLLocation.h"
#include "platform/maps/MKMapView.h"

#include <cmath>
#include <numbers>

namespace zelvor {
namespace {

// Polar to equatorial radius of the WGS-84 ellipsoid, and its equatorial radius in metres.
constexpr double PolarRatio = 0.9966471791267395;
constexpr double EquatorialRadius = 6378137.0;

} // namespace

void MapHelper::ZoomTo(const std::shared_ptr<platform::MKMapView>& map,
                       platform::CLLocationCoordinate2D coordinate, double metres, bool animated) {
  if (!map || !platform::CLLocationCoordinate2DIsValid(coordinate)) {
    return;
  }
  map->SetCenterCoordinate(coordinate, animated);
  map->SetRegion(platform::MKCoordinateRegion::MakeWithDistance(coordinate, metres, metres),
                 animated);
}

void MapHelper::CenterOn(const std::shared_ptr<platform::MKMapView>& map,
                         platform::CLLocationCoordinate2D coordinate, bool animated) {
  if (map && platform::CLLocationCoordinate2DIsValid(coordinate)) {
    map->SetCenterCoordinate(coordinate, animated);
  }
}

double MapHelper::Distance(double latitude1, double longitude1, double latitude2,
                           double longitude2) {
  const platform::CLLocation first(latitude1, longitude1);
  const platform::CLLocation second(latitude2, longitude2);
  return second.DistanceFromLocation(first);
}

double MapHelper::DegToRad(double degrees) { return BearingHelper::DegToRad(degrees); }

double MapHelper::RadToDeg(double radians) { return radians / std::numbers::pi * 180.0; }

double MapHelper::LongitudeDegreesForDistance(double latitude, double metres) {
  // The reduced latitude: its cosine times the equatorial radius is the radius of the parallel on
  // the ellipsoid. At latitude 0 a degree is about 111,319 m long, so 1,000 m span about 0.0090
  // degrees; at latitude 60 it is about 55,800 m, and they span about 0.0179.
  const double reduced = std::atan(PolarRatio * std::tan(DegToRad(latitude)));
  const double degreeLength = EquatorialRadius * std::numbers::pi / 180.0 * std::cos(reduced);
  return metres / degreeLength;
}

double MapHelper::MaxDistance(double latitude, double longitude,
                              const std::vector<platform::CLLocationCoordinate2D>& coordinates) {
  double best = 0.0;
  for (const auto& coordinate : coordinates) {
    const double distance =
        Distance(latitude, longitude, coordinate.Latitude, coordinate.Longitude);
    // A distance that is not a number compares false, so an invalid coordinate in the list is
    // passed over.
    if (distance > best) {
      best = distance;
    }
  }
  return best;
}

platform::CLLocationCoordinate2D
MapHelper::Center(const std::vector<platform::CLLocationCoordinate2D>& coordinates) {
  double x = 0.0, y = 0.0, z = 0.0;
  for (const auto& coordinate : coordinates) {
    const double latitude = DegToRad(coordinate.Latitude);
    const double longitude = DegToRad(coordinate.Longitude);
    // Each coordinate becomes a unit vector from the earth's centre, so that the mean also works
    // across the 180th meridian: longitudes 179 and -179 average to 180 (of either sign), where
    // the mean of the bare numbers would be 0.
    x += std::cos(latitude) * std::cos(longitude);
    y += std::cos(latitude) * std::sin(longitude);
    z += std::sin(latitude);
  }
  // An empty list divides zero by zero: not a number, as documented.
  const auto count = static_cast<double>(coordinates.size());
  x /= count;
  y /= count;
  z /= count;
  // The mean vector is shorter than 1 once the coordinates differ, but atan2 uses only the ratio
  // of its arguments, so no scaling back is needed.
  return {RadToDeg(std::atan2(z, std::sqrt(x * x + y * y))), RadToDeg(std::atan2(y, x))};
}

} // namespace zelvor
