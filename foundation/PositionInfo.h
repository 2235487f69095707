#pragma once

#include "core/DateTime.h"

#include <optional>
#include <string>

namespace zelvor {

// One position: coordinate, accuracy in whole metres, time of the fix, and the coordinate read
// out in whole degrees and decimal minutes. The texts are computed when the coordinate is set.
// Used on the main thread only.
class PositionInfo {
public:
  struct CoordinatePair {
    double Latitude = 0.0;
    double Longitude = 0.0;
  };

  PositionInfo() = default;

  double Accuracy() const { return accuracy_; }
  // Rounds to a whole number, halves to the even neighbour (32.5 gives 32, 33.5 gives 34); what
  // rounds to zero is 0, never -0.
  void SetAccuracy(double metres);

  double Latitude() const { return coordinate_.Latitude; }
  double Longitude() const { return coordinate_.Longitude; }
  // Stores the coordinate and recomputes the four texts: the way every writer sets it.
  void SetCoordinate(double latitude, double longitude);
  CoordinatePair Coordinate() const { return coordinate_; }
  CoordinatePair GetCoordinate() const { return coordinate_; }
  // Stores the pair without recomputing the texts.
  void SetCoordinatePair(CoordinatePair coordinate) { coordinate_ = coordinate; }

  core::DateTime Timestamp;
  std::optional<std::string> LatitudeDegreesText;
  std::optional<std::string> LatitudeMinutesText;
  std::optional<std::string> LongitudeDegreesText;
  std::optional<std::string> LongitudeMinutesText;

  // Whole degrees, truncated toward zero, never "-0": 52.9 gives 52, -12.7 gives -12. Minutes
  // that round to 60 count as one more degree: 52.99999999 gives 53.
  static std::string DegreesText(double value);
  // The signed minutes of the fraction with three decimals and the locale's separator:
  // -12.5 gives -30.000, -0.4 gives -24.000; 0.000 where they would round to 60.
  static std::string MinutesText(double value);

private:
  double accuracy_ = 0.0;
  CoordinatePair coordinate_;
};

} // namespace zelvor
