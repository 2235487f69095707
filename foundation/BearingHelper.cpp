/*
 * Computes a compass bearing with the spherical formula and maps a bearing to one of eight sectors
 * through a table. The two steps are separate: Bearing returns degrees, which a caller can pass to
 * Sector.
 */
#include "foundation/BearingHelper.h"

#include <cmath>
#include <numbers>

namespace zelvor {
namespace {

struct SectorRange {
  double from;
  double to;
  // Set only on the last range, so that its upper end still matches; elsewhere a shared border
  // belongs to the higher range.
  bool toInclusive;
  int sector;
};

// Ranges of bearing - 180, tested in order.
constexpr SectorRange SectorRanges[] = {
    {-181.0, -157.5, false, 4}, {-157.5, -112.5, false, 5}, {-112.5, -67.5, false, 6},
    {-67.5, -22.5, false, 7},   {-22.5, 22.5, false, 0},    {22.5, 67.5, false, 1},
    {67.5, 112.5, false, 2},    {112.5, 157.5, false, 3},   {157.5, 181.0, true, 4},
};

} // namespace

double BearingHelper::Bearing(double latitude1, double longitude1, double latitude2,
                              double longitude2) {
  const double phi1 = DegToRad(latitude1);
  const double phi2 = DegToRad(latitude2);
  const double deltaLambda = DegToRad(longitude2 - longitude1);
  const double theta = std::atan2(std::sin(deltaLambda) * std::cos(phi2),
                                  std::cos(phi1) * std::sin(phi2) -
                                      std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda));
  double bearing = RadToDeg(theta);
  if (bearing < 0.0) {
    bearing += 360.0;
  }
  // A bearing a hair below zero rounds to 360 when turned positive; it is due north.
  if (bearing >= 360.0 || bearing == 0.0) {
    bearing = 0.0;
  }
  return bearing;
}

int BearingHelper::Sector(double bearing) {
  // Bearing 90 gives -90, which falls in -112.5 to -67.5, sector 6. North lies at both ends of the
  // table: 0 gives -180 and 359 gives 179, both sector 4. Not a number matches no range and gives
  // -1.
  const double x = bearing - 180.0;
  for (const auto& range : SectorRanges) {
    if (x >= range.from && (x < range.to || (range.toInclusive && x == range.to))) {
      return range.sector;
    }
  }
  return -1;
}

double BearingHelper::DegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }

double BearingHelper::RadToDeg(double radians) { return radians * 180.0 / std::numbers::pi; }

int BearingHelper::PickByOrder(double a, double b, int c, int d) {
  return (b < a || std::isnan(a) || std::isnan(b)) ? c : d;
}

} // namespace zelvor
