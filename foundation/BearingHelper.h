#pragma once

namespace zelvor {

// The initial great-circle bearing between two coordinates and its compass sector.
class BearingHelper {
public:
  // Degrees from point 1 to point 2, from 0 inclusive to 360 exclusive.
  static double Bearing(double latitude1, double longitude1, double latitude2, double longitude2);
  // The 45-degree sector k centred on the bearing 180 + 45k: 0 south, 1 south-west, 2 west,
  // 3 north-west, 4 north, 5 north-east, 6 east, 7 south-east; -1 outside -1 to 361 degrees.
  static int Sector(double bearing);
  static double DegToRad(double degrees);
  static double RadToDeg(double radians);
  // c when b is less than a or either is not a number, else d.
  static int PickByOrder(double a, double b, int c, int d);
};

} // namespace zelvor
