#pragma once

#include "platform/base/NSDate.h"
#include "platform/location/CLLocationCoordinate2D.h"

namespace platform {

// A fix: where, how well, and when. Negative accuracies mean unknown.
class CLLocation {
public:
  // A fix at the coordinate, taken now, with accuracies of zero.
  CLLocation(double latitude, double longitude);
  CLLocation(CLLocationCoordinate2D coordinate, double altitude, double horizontalAccuracy,
             double verticalAccuracy, NSDate timestamp, double course = -1.0, double speed = -1.0);

  CLLocationCoordinate2D Coordinate() const { return coordinate_; }
  double Altitude() const { return altitude_; }
  double HorizontalAccuracy() const { return horizontalAccuracy_; }
  double VerticalAccuracy() const { return verticalAccuracy_; }
  NSDate Timestamp() const { return timestamp_; }
  double Course() const { return course_; }
  double Speed() const { return speed_; }

  // Metres along the WGS-84 geodesic; not a number when either coordinate is not valid.
  double DistanceFromLocation(const CLLocation& other) const;

private:
  CLLocationCoordinate2D coordinate_;
  double altitude_ = 0.0;
  double horizontalAccuracy_ = 0.0;
  double verticalAccuracy_ = 0.0;
  NSDate timestamp_;
  double course_ = -1.0;
  double speed_ = -1.0;
};

} // namespace platform
