#pragma once

namespace platform {

// Points on screen; the origin is the top left corner.
struct CGPoint {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
  double Width = 0.0;
  double Height = 0.0;
  friend bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
  CGPoint Origin;
  CGSize Size;

  static CGRect Make(double x, double y, double width, double height) {
    return {{x, y}, {width, height}};
  }
  double Width() const { return Size.Width; }
  double Height() const { return Size.Height; }
  // What the two have in common; empty, at the corner where they would meet, when nothing.
  CGRect Intersection(const CGRect& other) const;
  // They share more than an edge.
  bool Intersects(const CGRect& other) const;
  // The other lies in this one, give or take slack points on each side.
  bool Contains(const CGRect& other, double slack = 0.0) const;
  friend bool operator==(const CGRect&, const CGRect&) = default;
};

// A 2D affine transform: x' = A x + C y + Tx, y' = B x + D y + Ty.
struct CGAffineTransform {
  double A = 1.0, B = 0.0, C = 0.0, D = 1.0, Tx = 0.0, Ty = 0.0;

  static CGAffineTransform Identity() { return {}; }
  // Positive angles turn clockwise on screen, whose y axis points down.
  static CGAffineTransform MakeRotation(double radians);
  bool IsIdentity() const { return *this == CGAffineTransform{}; }
  // The rotation angle of a pure rotation, in radians.
  double RotationAngle() const;
  friend bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

} // namespace platform
