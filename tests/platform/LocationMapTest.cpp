#include "platform/base/NSDate.h"
#include "platform/location/CLLocation.h"
#include "platform/maps/MKMapView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace platform;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(CLLocationCoordinateTest, ValidityOfCoordinates) {
  struct Case {
    double latitude, longitude;
    bool valid;
  };
  const Case cases[] = {{0, 0, true},        {90, 180, true},    {-90, -180, true},
                        {90.0001, 0, false}, {0, -180.5, false}, {100, 10, false},
                        {NaN, 0, false},     {0, NaN, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CLLocationCoordinate2DIsValid({c.latitude, c.longitude}), c.valid)
        << c.latitude << ", " << c.longitude;
  }
}

TEST(CLLocationTest, DistanceOnTheEllipsoid) {
  // One degree of longitude on the equator of WGS-84, and a known pair of city fixes.
  EXPECT_NEAR(CLLocation(0, 0).DistanceFromLocation(CLLocation(0, 1)), 111319.4908, 1e-3);
  EXPECT_NEAR(CLLocation(59.91273, 10.74609).DistanceFromLocation(CLLocation(60.39299, 5.32415)),
              305'000, 3'000);
  EXPECT_EQ(CLLocation(1, 2).DistanceFromLocation(CLLocation(1, 2)), 0.0);
  EXPECT_TRUE(std::isnan(CLLocation(100, 0).DistanceFromLocation(CLLocation(0, 0))));
  EXPECT_TRUE(std::isnan(CLLocation(NaN, 0).DistanceFromLocation(CLLocation(0, 0))));
}

TEST(NSDateTest, ReferenceDateAndUnixTime) {
  const auto date = NSDate::FromTimeIntervalSince1970(NSDate::ReferenceDateSince1970 + 1.5);
  EXPECT_EQ(date.TimeIntervalSinceReferenceDate(), 1.5);
  EXPECT_EQ(date.AddingTimeInterval(-1.5), NSDate());
  EXPECT_LT(NSDate(), date);
}

class MapViewTest : public PhoneFixture {};

TEST_F(MapViewTest, NowFollowsThePhoneClock) {
  // The manual clock starts at 2026-03-02 08:00:00 UTC.
  EXPECT_EQ(NSDate::Now().TimeIntervalSince1970(), 1'772'438'400.0);
}

TEST_F(MapViewTest, RegionFromDistanceSpansTheMetres) {
  const auto region = MKCoordinateRegion::MakeWithDistance({60.0, 10.0}, 1000.0, 1000.0);
  // About 111.4 km per degree of latitude and 55.8 km per degree of longitude at 60 degrees.
  EXPECT_NEAR(region.Span.LatitudeDelta, 1000.0 / 111'412.0, 1e-5);
  EXPECT_NEAR(region.Span.LongitudeDelta, 1000.0 / 55'800.0, 1e-4);
  EXPECT_EQ(region.Center, (CLLocationCoordinate2D{60.0, 10.0}));
}

// North-south the region spans the metres at every latitude, at a pole too; east-west it spans
// them along the parallel, all longitudes where the parallel is shorter than the metres.
TEST_F(MapViewTest, RegionFromDistanceSpansTheMetresUpToThePoles) {
  // Metres in a degree of latitude: 110.57 km at the equator, 111.69 km at a pole.
  const struct {
    double latitude;
    double metresPerDegree;
  } cases[] = {{0.0, 110'574.0},      {60.0, 111'412.0},  {-89.99999, 111'694.0},
               {89.99999, 111'694.0}, {-90.0, 111'694.0}, {90.0, 111'694.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latitude);
    const auto region = MKCoordinateRegion::MakeWithDistance({c.latitude, 179.99999}, 20.0, 20.0);
    EXPECT_NEAR(region.Span.LatitudeDelta * c.metresPerDegree, 20.0, 0.01);
    EXPECT_GT(region.Span.LongitudeDelta, 0.0);
    EXPECT_LE(region.Span.LongitudeDelta, 360.0);
  }
  EXPECT_EQ(MKCoordinateRegion::MakeWithDistance({-90.0, 0.0}, 20.0, 20.0).Span.LongitudeDelta,
            360.0);
  // Wider than the earth: all of it, never more.
  const auto whole = MKCoordinateRegion::MakeWithDistance({10.0, 0.0}, 1.0e9, 1.0e9);
  EXPECT_LE(whole.Span.LatitudeDelta, 180.0);
  EXPECT_EQ(whole.Span.LongitudeDelta, 360.0);
}

TEST_F(MapViewTest, RecordsCentreAndRegionChangesAndRefusesInvalidOnes) {
  auto map = std::make_shared<MKMapView>();
  map->SetCenterCoordinate({59.9, 10.7}, true);
  map->SetRegion(MKCoordinateRegion::MakeWithDistance({59.9, 10.7}, 1000, 1000), false);
  ASSERT_EQ(map->Changes().size(), 2u);
  EXPECT_FALSE(map->Changes()[0].IsRegion);
  EXPECT_TRUE(map->Changes()[0].Animated);
  EXPECT_TRUE(map->Changes()[1].IsRegion);
  EXPECT_EQ(map->CenterCoordinate(), (CLLocationCoordinate2D{59.9, 10.7}));
  EXPECT_THROW(map->SetCenterCoordinate({100, 0}, false), std::invalid_argument);
  EXPECT_THROW(map->SetRegion({{0, 0}, {-1, 1}}, false), std::invalid_argument);
  EXPECT_EQ(map->Changes().size(), 2u);
}

TEST_F(MapViewTest, ReportsLoadedOnceAfterItIsFirstInAWindow) {
  auto window = std::make_shared<UIWindow>();
  auto container = std::make_shared<UIView>();
  auto map = std::make_shared<MKMapView>();
  int loaded = 0;
  map->SetDidFinishLoadingMap([&](MKMapView&) { ++loaded; });
  container->AddSubview(map);
  phone->RunUntilIdle();
  EXPECT_EQ(loaded, 0);
  window->AddSubview(container);
  EXPECT_EQ(loaded, 0);
  phone->RunUntilIdle();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(map->IsLoaded());
  container->RemoveFromSuperview();
  window->AddSubview(container);
  phone->RunUntilIdle();
  EXPECT_EQ(loaded, 1);
}

} // namespace
} // namespace zelvor::test
