#pragma once

#include "platform/ui/CGGeometry.h"

namespace platform {

// The device's main screen, as the simulated phone describes it.
class UIScreen {
public:
  static UIScreen MainScreen() { return UIScreen(); }
  // In points.
  CGRect Bounds() const;
  // Pixels per point.
  double Scale() const;
};

} // namespace platform
