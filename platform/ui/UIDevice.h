#pragma once

#include <string>

namespace platform {

enum class UIUserInterfaceIdiom { Phone, Pad };

// The device the app runs on, as the simulated phone describes it.
class UIDevice {
public:
  static UIDevice CurrentDevice() { return UIDevice(); }
  UIUserInterfaceIdiom UserInterfaceIdiom() const;
  std::string SystemVersion() const;
};

} // namespace platform
