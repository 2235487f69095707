/*
 * Prints a colour as text, with alpha scaled to 0-255 like the other channels; 0.5 becomes 127.5
 * and rounds to 128.
 */
#include "platform/ui/UIColor.h"

#include <fmt/format.h>

#include <cmath>

namespace platform {

std::string UIColor::Describe() const {
  auto channel = [](double value) { return static_cast<int>(std::lround(value * 255.0)); };
  return fmt::format("rgba({}, {}, {}, {})", channel(red_), channel(green_), channel(blue_),
                     channel(alpha_));
}

} // namespace platform
