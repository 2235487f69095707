/*
 * Checks the map pane on its own: how it sets up a map, what showing that map changes, and which
 * moves it makes from the last fix. SetUp launches the app and builds the pane over the shared
 * hub; a test then calls Create, which has the pane put an MKMapView into the test's container and
 * hands it back for inspection. The fix reaches the pane through LastLocation in the hub, so a
 * test steers it there and reads the result from the map's recorded changes.
 */
#include "screens/mapscreen/MapPane.h"
#include "foundation/AppColors.h"
#include "platform/location/CLLocation.h"
#include "platform/maps/MKMapView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PartFixture.h"

#include <optional>

namespace zelvor::test {
namespace {

// The map pane without a screen: the test holds the container and reads the map made in it.
class MapPaneTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    pane.emplace(PartHub());
  }

  std::shared_ptr<platform::MKMapView> Create() {
    pane->CreateMap(container, {320.0, 568.0}, [this] { ++loaded; });
    EXPECT_EQ(container->Subviews().size(), 1u);
    return std::dynamic_pointer_cast<platform::MKMapView>(container->Subviews().front());
  }

  std::shared_ptr<platform::UIView> container = std::make_shared<platform::UIView>();
  std::optional<MapPane> pane;
  int loaded = 0;
};

TEST_F(MapPaneTest, TheMapFillsTheSizeAndSaysWhenItHasLoaded) {
  const auto map = Create();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->AccessibilityIdentifier(), "MapView");
  EXPECT_EQ(map->Frame(), platform::CGRect::Make(0, 0, 320.0, 568.0));
  EXPECT_TRUE(map->ShowsUserLocation());
  EXPECT_TRUE(map->IsZoomEnabled());
  auto window = std::make_shared<platform::UIWindow>();
  window->AddSubview(container);
  // The loaded callback is counted only after the container has joined a window and the queue has
  // drained, and it must have run exactly once.
  phone->RunUntilIdle();
  EXPECT_EQ(loaded, 1);
}

TEST_F(MapPaneTest, ShowingHidesThePointsOfInterestFromVersionNine) {
  for (const char* version : {"8.1", "9.0"}) {
    SCOPED_TRACE(version);
    phone->Settings().SystemVersion = version;
    // Create expects exactly one subview, so a second map in the old container would fail the
    // count.
    container = std::make_shared<platform::UIView>();
    pane.emplace(PartHub());
    const auto map = Create();
    // Both flags start opposite to what ShowMap should leave on 9.0, so the checks cannot pass on
    // defaults.
    map->SetHidden(true);
    map->SetShowsPointsOfInterest(true);
    pane->ShowMap();
    EXPECT_FALSE(map->IsHidden());
    EXPECT_TRUE(map->IsScrollEnabled());
    EXPECT_EQ(map->TintColor(), AppColors::Color2());
    EXPECT_EQ(map->ShowsPointsOfInterest(), std::string(version) == "8.1");
  }
}

// Without a fix, or before the map exists, nothing moves it.
TEST_F(MapPaneTest, ZoomAndCentreFollowTheLastFixOnly) {
  // First a fix without a map, then, after the reset, a map without a fix.
  PartHub().LastLocation = std::make_shared<platform::CLLocation>(59.9, 10.7);
  pane->ZoomMapToPosition();
  pane->CenterMapOnPosition();
  PartHub().LastLocation.reset();
  const auto map = Create();
  pane->ZoomMapToPosition();
  pane->CenterMapOnPosition();
  EXPECT_TRUE(map->Changes().empty());
  PartHub().LastLocation = std::make_shared<platform::CLLocation>(59.9, 10.7);
  pane->ZoomMapToPosition();
  pane->CenterMapOnPosition();
  // The zoom centres and spans a kilometre; the centring only centres.
  ASSERT_EQ(map->Changes().size(), 3u);
  // The zoom makes changes 0 and 1, a centring and then a region; the centring call adds only
  // change 2.
  EXPECT_FALSE(map->Changes()[0].IsRegion);
  EXPECT_TRUE(map->Changes()[1].IsRegion);
  // 1000 m over 111,400 m per degree is about 0.00898 degrees; the tolerance allows for a slightly
  // different length of a degree.
  EXPECT_NEAR(map->Changes()[1].Region.Span.LatitudeDelta, 1000.0 / 111'400.0, 1e-4);
  EXPECT_FALSE(map->Changes()[2].IsRegion);
  for (const auto& change : map->Changes()) {
    EXPECT_TRUE(change.Animated);
  }
  EXPECT_EQ(map->CenterCoordinate(), (platform::CLLocationCoordinate2D{59.9, 10.7}));
}

} // namespace
} // namespace zelvor::test
