#pragma once

namespace platform {
class UIViewController;
}

namespace zelvor {

// The navigation bar's background on the call-area and information screens: one image.
class NavigationBarImage {
public:
  // For the default bar metrics; a screen outside a navigation stack has no bar to change.
  static void Apply(const platform::UIViewController& screen);
};

} // namespace zelvor
