#pragma once

#include "platform/location/CLLocationCoordinate2D.h"

namespace platform {

// The extent of a map region in degrees.
struct MKCoordinateSpan {
  double LatitudeDelta = 0.0;
  double LongitudeDelta = 0.0;
  friend bool operator==(const MKCoordinateSpan&, const MKCoordinateSpan&) = default;
};

struct MKCoordinateRegion {
  CLLocationCoordinate2D Center;
  MKCoordinateSpan Span;

  // The region around the centre that spans the given metres north-south and east-west on the
  // WGS-84 ellipsoid.
  static MKCoordinateRegion MakeWithDistance(CLLocationCoordinate2D center,
                                             double latitudinalMeters, double longitudinalMeters);
  friend bool operator==(const MKCoordinateRegion&, const MKCoordinateRegion&) = default;
};

} // namespace platform
