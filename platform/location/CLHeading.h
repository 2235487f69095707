#pragma once

namespace platform {

// Where the device points, in degrees clockwise from north.
class CLHeading {
public:
  CLHeading(double trueHeading, double magneticHeading)
      : trueHeading_(trueHeading), magneticHeading_(magneticHeading) {}
  double TrueHeading() const { return trueHeading_; }
  double MagneticHeading() const { return magneticHeading_; }

private:
  double trueHeading_;
  double magneticHeading_;
};

} // namespace platform
