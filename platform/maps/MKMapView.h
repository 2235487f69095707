#pragma once

#include "platform/location/CLLocationCoordinate2D.h"
#include "platform/maps/MKCoordinateRegion.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <vector>

namespace platform {

// A map. It keeps every centring and region change that the app makes, and reports that it
// finished loading once it is first in a window.
class MKMapView : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Map; }
  struct Change {
    bool IsRegion = false;
    MKCoordinateRegion Region;
    bool Animated = false;
  };
  using LoadedHandler = std::function<void(MKMapView& map)>;

  using UIView::UIView;

  CLLocationCoordinate2D CenterCoordinate() const { return region_.Center; }
  // Throws std::invalid_argument for a coordinate that is not valid.
  void SetCenterCoordinate(CLLocationCoordinate2D center, bool animated);
  MKCoordinateRegion Region() const { return region_; }
  // Throws std::invalid_argument for a centre that is not valid or a span out of range.
  void SetRegion(MKCoordinateRegion region, bool animated);
  const std::vector<Change>& Changes() const { return changes_; }

  bool ShowsUserLocation() const { return showsUserLocation_; }
  void SetShowsUserLocation(bool shows) { showsUserLocation_ = shows; }
  bool ShowsBuildings() const { return showsBuildings_; }
  void SetShowsBuildings(bool shows) { showsBuildings_ = shows; }
  bool ShowsPointsOfInterest() const { return showsPointsOfInterest_; }
  void SetShowsPointsOfInterest(bool shows) { showsPointsOfInterest_ = shows; }
  bool IsZoomEnabled() const { return zoomEnabled_; }
  void SetZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
  bool IsScrollEnabled() const { return scrollEnabled_; }
  void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool IsRotateEnabled() const { return rotateEnabled_; }
  void SetRotateEnabled(bool enabled) { rotateEnabled_ = enabled; }
  bool IsPitchEnabled() const { return pitchEnabled_; }
  void SetPitchEnabled(bool enabled) { pitchEnabled_ = enabled; }

  // Runs on the main thread once the map has loaded.
  void SetDidFinishLoadingMap(LoadedHandler handler) { loaded_ = std::move(handler); }
  bool IsLoaded() const { return isLoaded_; }

protected:
  void DidMoveToWindow() override;

private:
  MKCoordinateRegion region_{{0.0, 0.0}, {180.0, 360.0}};
  std::vector<Change> changes_;
  bool showsUserLocation_ = false;
  bool showsBuildings_ = true;
  bool showsPointsOfInterest_ = true;
  bool zoomEnabled_ = true;
  bool scrollEnabled_ = true;
  bool rotateEnabled_ = true;
  bool pitchEnabled_ = true;
  LoadedHandler loaded_;
  bool loadPending_ = false;
  bool isLoaded_ = false;
};

} // namespace platform
