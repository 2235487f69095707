/*
 * Computes rectangle overlap and containment, and converts between angles and rotation matrices.
 */
#include "platform/ui/CGGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

CGRect CGRect::Intersection(const CGRect& other) const {
  const double x = std::max(Origin.X, other.Origin.X);
  const double y = std::max(Origin.Y, other.Origin.Y);
  const double right = std::min(Origin.X + Width(), other.Origin.X + other.Width());
  const double bottom = std::min(Origin.Y + Height(), other.Origin.Y + other.Height());
  // Clamped so that disjoint rectangles give no negative size: x spans 0 to 10 and 20 to 30 give x
  // = 20 and width max(10 - 20, 0) = 0.
  return Make(x, y, std::max(right - x, 0.0), std::max(bottom - y, 0.0));
}

bool CGRect::Intersects(const CGRect& other) const {
  // The comparisons are strict, so rectangles that touch at x = 10 fail on 10 < 10.
  return Origin.X < other.Origin.X + other.Width() && other.Origin.X < Origin.X + Width() &&
         Origin.Y < other.Origin.Y + other.Height() && other.Origin.Y < Origin.Y + Height();
}

bool CGRect::Contains(const CGRect& other, double slack) const {
  return other.Origin.X >= Origin.X - slack && other.Origin.Y >= Origin.Y - slack &&
         other.Origin.X + other.Width() <= Origin.X + Width() + slack &&
         other.Origin.Y + other.Height() <= Origin.Y + Height() + slack;
}

CGAffineTransform CGAffineTransform::MakeRotation(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {c, s, -s, c, 0.0, 0.0};
}

// The result lies between -pi and pi, so a rotation by 3 pi / 2 reads back as about -pi / 2.
double CGAffineTransform::RotationAngle() const { return std::atan2(B, A); }

} // namespace platform
