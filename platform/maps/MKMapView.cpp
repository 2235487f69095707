/*
 * Applies centre and region changes to one current region and appends each accepted one to a list,
 * while the first move into a window queues a single loaded report on the main queue.
 */
#include "platform/maps/MKMapView.h"

#include "platform/base/BindWeak.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>

namespace platform {

void MKMapView::SetCenterCoordinate(CLLocationCoordinate2D center, bool animated) {
  RequireMainThread("MKMapView");
  if (!CLLocationCoordinate2DIsValid(center)) {
    throw std::invalid_argument("invalid map centre");
  }
  region_.Center = center;
  changes_.push_back({false, region_, animated});
}

void MKMapView::SetRegion(MKCoordinateRegion region, bool animated) {
  RequireMainThread("MKMapView");
  // The comparisons are negated so that a NaN span, for which each comparison is false, is
  // rejected too.
  if (!CLLocationCoordinate2DIsValid(region.Center) || !(region.Span.LatitudeDelta >= 0.0) ||
      !(region.Span.LatitudeDelta <= 180.0) || !(region.Span.LongitudeDelta >= 0.0) ||
      !(region.Span.LongitudeDelta <= 360.0)) {
    throw std::invalid_argument("invalid map region");
  }
  region_ = region;
  changes_.push_back({true, region_, animated});
}

void MKMapView::DidMoveToWindow() {
  if (isLoaded_ || loadPending_ || !Window()) {
    return;
  }
  // Set before posting, so another move to a window before the block runs queues no second report.
  loadPending_ = true;
  MainQueue::Post(BindWeak(this, [](MKMapView& self) {
    self.isLoaded_ = true;
    Journal::Write("map", "loaded");
    if (self.loaded_) {
      self.loaded_(self);
    }
  }));
}

} // namespace platform
