#pragma once

#include <cmath>
#include <cstdint>

namespace zelvor::core {

class MathHelper {
public:
  static bool IsOdd(std::int32_t n) { return n % 2 != 0; }
  static bool IsEven(std::int32_t n) { return n % 2 == 0; }
  // Halfway values go away from zero: 2.5 gives 3, -2.5 gives -3.
  static double RoundAwayFromZero(double x) { return std::round(x); }
};

} // namespace zelvor::core
