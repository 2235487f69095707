#pragma once

#include <functional>
#include <memory>

namespace zelvor {

class MainViewController;

// The map screen's part of the interface description: its scene, the navigation stack it heads,
// the member prompt it presents, the segues that leave it, and the classes the platform knows by
// name.
class MapScreenScenes {
public:
  // The app's first scene: the map screen at the head of a navigation stack, so that the screens
  // it leads to are pushed; made by its class name, the map screen stands alone.
  static constexpr const char* NavigationScene = "MapNavigation";

  // Makes each map screen; empty makes the plain one. The runner passes one that makes the
  // extra-service variant while its switch is on.
  using ScreenMaker = std::function<std::shared_ptr<MainViewController>()>;
  static void Register(ScreenMaker makeScreen = {});
};

} // namespace zelvor
