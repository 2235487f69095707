/*
 * Builds the map view inside a container it is handed, then styles it and moves its camera on
 * request. CreateMap has to come before ShowMap, which uses the view without testing it. The two
 * camera methods read the last fix from the hub afresh on each call, and without one they leave
 * the map where it is.
 */
#include "screens/mapscreen/MapPane.h"

#include "foundation/AppColors.h"
#include "foundation/AppDelegate.h"
#include "foundation/MapHelper.h"
#include "foundation/OsVersion.h"
#include "platform/base/MainThread.h"
#include "platform/location/CLLocation.h"
#include "platform/maps/MKMapView.h"

namespace zelvor {
namespace {

constexpr double ZoomMetres = 1000.0;
constexpr int MapDisplayOptionsVersion = 9;

} // namespace

void MapPane::CreateMap(const std::shared_ptr<platform::UIView>& container, platform::CGSize size,
                        std::function<void()> loaded) {
  platform::RequireMainThread("MapPane");
  MapWidth = size.Width;
  MapHeight = size.Height;
  MapView = std::make_shared<platform::MKMapView>();
  MapView->SetAccessibilityIdentifier("MapView");
  // The handler owns loaded from here on; an empty one is allowed and tested when loading
  // finishes.
  MapView->SetDidFinishLoadingMap([loaded = std::move(loaded)](platform::MKMapView&) {
    if (loaded) {
      loaded();
    }
  });
  MapView->SetShowsUserLocation(true);
  MapView->SetZoomEnabled(true);
  MapView->SetFrame(platform::CGRect::Make(0, 0, MapWidth, MapHeight));
  container->AddSubview(MapView);
}

void MapPane::ShowMap() {
  platform::RequireMainThread("MapPane");
  MapView->SetScrollEnabled(true);
  MapView->SetTintColor(AppColors::Color2());
  MapView->SetHidden(false);
  // The points-of-interest switch is set from system version 9.0 on; 8.4 would skip it.
  if (OsVersion::Get() >= OsVersion(MapDisplayOptionsVersion, 0)) {
    MapView->SetShowsPointsOfInterest(false);
  }
}

void MapPane::ZoomMapToPosition() {
  platform::RequireMainThread("MapPane");
  if (hub_.LastLocation) {
    MapHelper::ZoomTo(MapView, hub_.LastLocation->Coordinate(), ZoomMetres, true);
  }
}

void MapPane::CenterMapOnPosition() {
  platform::RequireMainThread("MapPane");
  if (hub_.LastLocation) {
    MapHelper::CenterOn(MapView, hub_.LastLocation->Coordinate(), true);
  }
}

} // namespace zelvor
