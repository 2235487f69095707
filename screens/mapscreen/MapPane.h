#pragma once

#include "platform/ui/CGGeometry.h"

#include <functional>
#include <memory>

namespace platform {
class MKMapView;
class UIView;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The map screen's map: made in the screen's container at the screen's size, shown, and
// zoomed to or centred on the last fix. Before the map exists, zooming and centring do
// nothing. Main thread only.
class MapPane {
public:
  // The hub holds the last fix.
  explicit MapPane(AppDelegate& hub) : hub_(hub) {}

  // loaded: the map has finished loading, on the main thread.
  void CreateMap(const std::shared_ptr<platform::UIView>& container, platform::CGSize size,
                 std::function<void()> loaded);
  void ShowMap();
  void ZoomMapToPosition();
  void CenterMapOnPosition();

private:
  AppDelegate& hub_;
  std::shared_ptr<platform::MKMapView> MapView;
  double MapWidth = 0.0;
  double MapHeight = 0.0;
};

} // namespace zelvor
