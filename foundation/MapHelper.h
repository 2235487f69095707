#pragma once

#include "platform/location/CLLocationCoordinate2D.h"

#include <memory>
#include <vector>

namespace platform {
class MKMapView;
}

namespace zelvor {

// Distances between coordinates and moving a map to a position. Angles in degrees, distances
// in metres.
class MapHelper {
public:
  // Centres the map on a valid coordinate and shows the region around it that spans the metres
  // both ways. An invalid coordinate, or no map, changes nothing.
  static void ZoomTo(const std::shared_ptr<platform::MKMapView>& map,
                     platform::CLLocationCoordinate2D coordinate, double metres, bool animated);
  static void CenterOn(const std::shared_ptr<platform::MKMapView>& map,
                       platform::CLLocationCoordinate2D coordinate, bool animated);
  // Along the WGS-84 geodesic from point 1 to point 2; not a number for an invalid point.
  static double Distance(double latitude1, double longitude1, double latitude2, double longitude2);
  static double DegToRad(double degrees);
  static double RadToDeg(double radians);
  // The span of longitude that covers the metres at the latitude.
  static double LongitudeDegreesForDistance(double latitude, double metres);
  // The largest distance from the point to a coordinate of the list; 0.0 for an empty list.
  static double MaxDistance(double latitude, double longitude,
                            const std::vector<platform::CLLocationCoordinate2D>& coordinates);
  // The geographic centre of the coordinates; not a number for an empty list.
  static platform::CLLocationCoordinate2D
  Center(const std::vector<platform::CLLocationCoordinate2D>& coordinates);
};

} // namespace zelvor
