#pragma once

#include <string>

namespace platform {

// A colour of the device RGB space; each channel and alpha from 0.0 to 1.0.
class UIColor {
public:
  constexpr UIColor() = default;
  constexpr UIColor(double red, double green, double blue, double alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  static constexpr UIColor FromRGBA(double red, double green, double blue, double alpha) {
    return {red, green, blue, alpha};
  }
  static constexpr UIColor ClearColor() { return {0.0, 0.0, 0.0, 0.0}; }
  static constexpr UIColor BlackColor() { return {0.0, 0.0, 0.0, 1.0}; }
  static constexpr UIColor WhiteColor() { return {1.0, 1.0, 1.0, 1.0}; }

  constexpr double Red() const { return red_; }
  constexpr double Green() const { return green_; }
  constexpr double Blue() const { return blue_; }
  constexpr double Alpha() const { return alpha_; }
  constexpr UIColor WithAlphaComponent(double alpha) const { return {red_, green_, blue_, alpha}; }
  // "rgba(r, g, b, a)" with 0-255 channels, for the screen print-out.
  std::string Describe() const;

  friend constexpr bool operator==(const UIColor&, const UIColor&) = default;

private:
  double red_ = 0.0;
  double green_ = 0.0;
  double blue_ = 0.0;
  double alpha_ = 1.0;
};

} // namespace platform
