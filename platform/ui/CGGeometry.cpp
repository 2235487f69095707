#include "platform/ui/CGGeometry.h"

#include <cmath>

namespace platform {

CGAffineTransform CGAffineTransform::MakeRotation(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {c, s, -s, c, 0.0, 0.0};
}

double CGAffineTransform::RotationAngle() const { return std::atan2(B, A); }

} // namespace platform
