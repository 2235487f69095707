#pragma once

#include "foundation/HubStates.h"

#include <functional>
#include <memory>

namespace platform {
class UIImageView;
}

namespace zelvor {

class AppDelegate;

// The map screen's location indicator: the off image, which turns to the denied one when
// location is refused, and the on image over it, hidden, blinking while a fix is sought, or
// shown with a fix. The state is the shared one, so that every screen reads the same.
//
// Main thread only.
class LocationIndicator {
public:
  // clearLabels: the indicator has no fix to show, so neither have the position labels.
  LocationIndicator(AppDelegate& hub, std::shared_ptr<platform::UIImageView> imgLocationOff,
                    std::shared_ptr<platform::UIImageView> imgLocationOn,
                    std::function<void()> clearLabels);

  // A state equal to the shared one changes nothing.
  void SetLocationState(LocationIndicatorState state);
  void HideLocationOnImage();

private:
  // Holds the shared state.
  AppDelegate& hub_;
  std::shared_ptr<platform::UIImageView> imgLocationOff;
  std::shared_ptr<platform::UIImageView> imgLocationOn;
  std::function<void()> clearLabels_;
};

} // namespace zelvor
