/*
 * Checks compass bearings, their mapping to eight sectors, distances and centres of coordinates on
 * the earth, and the calls that move a map view. The bearing and distance tests feed degrees to
 * static helpers and compare with worked values, with NaN among the inputs because a missing
 * coordinate must neither pass for a position nor spoil a maximum. The map tests read back the
 * list of changes the view recorded, so they also see calls that were ignored.
 */
#include "foundation/BearingHelper.h"
#include "foundation/GeoPoint.h"
#include "foundation/MapHelper.h"
#include "platform/maps/MKMapView.h"
#include "tests/support/PhoneFixture.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace zelvor::test {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(BearingHelperTest, InitialBearingsOfKnownDirections) {
  struct Case {
    double lat1, lon1, lat2, lon2, bearing;
  };
  // Bearings run clockwise from north in degrees, and two equal points give 0. The last case is a
  // little under 45 because meridians draw together away from the equator: the angle is atan(cos
  // 1°), about 0.0043633 degrees less than 45.
  const Case cases[] = {
      {0, 0, 0, 1, 90},   {0, 0, 1, 0, 0}, {0, 0, 0, -1, 270},
      {0, 0, -1, 0, 180}, {5, 5, 5, 5, 0}, {0, 0, 1, 1, 45.0 - 0.0043633},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(BearingHelper::Bearing(c.lat1, c.lon1, c.lat2, c.lon2), c.bearing, 1e-6)
        << c.lat2 << ", " << c.lon2;
  }
  EXPECT_TRUE(std::isnan(BearingHelper::Bearing(NaN, 0, 1, 1)));
}

TEST(BearingHelperTest, ABearingAHairWestOfNorthIsZeroNeverThreeSixty) {
  // The raw angle is a tiny negative number that turns into exactly 360 when made positive.
  const double bearing = BearingHelper::Bearing(0, 0, 1, -1e-20);
  EXPECT_EQ(bearing, 0.0);
  // Negative zero compares equal to 0.0, so only the sign bit can show that due north comes out as
  // plain zero.
  EXPECT_FALSE(std::signbit(BearingHelper::Bearing(0, 0, 1, 0)));
  // Doubles just below 360 lie about 5.7e-14 apart. The smallest offsets vanish when 360 is added
  // and would give 360 itself, while -1e-12 leaves a bearing truly below it; the half-open range
  // has to hold on both sides of that limit.
  for (double lon : {-1e-20, -1e-17, -1e-15, -1e-12}) {
    const double b = BearingHelper::Bearing(0, 0, 1, lon);
    EXPECT_GE(b, 0.0) << lon;
    EXPECT_LT(b, 360.0) << lon;
  }
}

TEST(BearingHelperTest, SectorsAtEveryBoundary) {
  struct Case {
    double bearing;
    int sector;
  };
  // Sectors are 45 degrees wide and centred on the compass points, with south as 0 and north as 4.
  // A lower edge belongs to its sector: 22.4999 is still 4, 22.5 is 5. Bearings from -1 to 361 are
  // accepted, both ends included, so a slight overshoot still counts as north; the rest, NaN and
  // infinity too, gives -1.
  const Case cases[] = {
      {-2, -1},
      {-1.0001, -1},
      {-1, 4},
      {0, 4},
      {22.4999, 4},
      {22.5, 5},
      {67.4999, 5},
      {67.5, 6},
      {112.4999, 6},
      {112.5, 7},
      {157.4999, 7},
      {157.5, 0},
      {180, 0},
      {202.4999, 0},
      {202.5, 1},
      {247.5, 2},
      {292.5, 3},
      {337.4999, 3},
      {337.5, 4},
      {359.9, 4},
      {361, 4},
      {361.0001, -1},
      {361.5, -1},
      {NaN, -1},
      {std::numeric_limits<double>::infinity(), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BearingHelper::Sector(c.bearing), c.sector) << c.bearing;
  }
}

TEST(BearingHelperTest, AngleConversionsAndOrderPick) {
  EXPECT_DOUBLE_EQ(BearingHelper::DegToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(BearingHelper::RadToDeg(std::numbers::pi / 2), 90.0);
  EXPECT_DOUBLE_EQ(MapHelper::DegToRad(90), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(MapHelper::RadToDeg(std::numbers::pi), 180.0);
  EXPECT_EQ(BearingHelper::PickByOrder(2, 1, 10, 20), 10);
  EXPECT_EQ(BearingHelper::PickByOrder(1, 2, 10, 20), 20);
  // Equal keys give the second value. A NaN key makes the comparison false whichever side it is
  // on, and the first value comes back.
  EXPECT_EQ(BearingHelper::PickByOrder(1, 1, 10, 20), 20);
  EXPECT_EQ(BearingHelper::PickByOrder(NaN, 1, 10, 20), 10);
  EXPECT_EQ(BearingHelper::PickByOrder(1, NaN, 10, 20), 10);
}

class MapHelperTest : public PhoneFixture {};

TEST_F(MapHelperTest, DistanceOnTheEllipsoid) {
  // Two degrees along the equator are an arc of radius 6378137 m: 6378137 × 2π / 180 = 222638.98
  // m.
  EXPECT_NEAR(MapHelper::Distance(0, 0, 0, 2), 222638.98158654713, 1e-6);
  EXPECT_EQ(MapHelper::Distance(59.9, 10.7, 59.9, 10.7), 0.0);
  // The same either way round.
  EXPECT_NEAR(MapHelper::Distance(59.91273, 10.74609, 59.9129, 10.7466),
              MapHelper::Distance(59.9129, 10.7466, 59.91273, 10.74609), 1e-9);
  EXPECT_TRUE(std::isnan(MapHelper::Distance(NaN, 0, 0, 0)));
}

TEST_F(MapHelperTest, LongitudeSpanForDistance) {
  EXPECT_NEAR(MapHelper::LongitudeDegreesForDistance(0, 111319.49079327358), 1.0, 1e-12);
  // At 60 degrees the reduced latitude shortens a degree to about 55.8 km.
  EXPECT_NEAR(MapHelper::LongitudeDegreesForDistance(60, 1000), 0.017921146310948422, 1e-12);
  // The sign of the latitude makes no difference, as parallels shrink equally in both hemispheres.
  EXPECT_NEAR(MapHelper::LongitudeDegreesForDistance(-60, 1000), 0.017921146310948422, 1e-12);
}

TEST_F(MapHelperTest, CentreOfCoordinates) {
  using platform::CLLocationCoordinate2D;
  const auto single = MapHelper::Center({{10, 20}});
  EXPECT_NEAR(single.Latitude, 10, 1e-9);
  EXPECT_NEAR(single.Longitude, 20, 1e-9);
  const auto pair = MapHelper::Center({{0, 0}, {0, 90}});
  EXPECT_NEAR(pair.Latitude, 0, 1e-9);
  EXPECT_NEAR(pair.Longitude, 45, 1e-9);
  // Across the date line the centre is on it, not on the prime meridian.
  const auto across = MapHelper::Center({{0, 179}, {0, -179}});
  // 180 and -180 name the same meridian, so the absolute value is compared.
  EXPECT_NEAR(std::abs(across.Longitude), 180, 1e-9);
  // Points on opposite sides of the pole meet at the pole itself; averaging the latitudes would
  // give 80. The longitude has no meaning there and is left unchecked.
  const auto north = MapHelper::Center({{80, 0}, {80, 180}});
  EXPECT_NEAR(north.Latitude, 90, 1e-9);
  const auto none = MapHelper::Center({});
  EXPECT_TRUE(std::isnan(none.Latitude));
  EXPECT_TRUE(std::isnan(none.Longitude));
}

TEST_F(MapHelperTest, MaxDistanceSkipsWhatIsNotANumber) {
  EXPECT_EQ(MapHelper::MaxDistance(0, 0, {}), 0.0);
  // The NaN point stands before the farthest one, so a running maximum spoiled by it would show.
  // The answer is the distance to {0, 2}.
  EXPECT_NEAR(MapHelper::MaxDistance(0, 0, {{0, 1}, {NaN, 0}, {0, 2}, {0, 0.5}}),
              222638.98158654713, 1e-6);
}

TEST_F(MapHelperTest, ZoomAndCentreOnlyOnValidCoordinates) {
  auto map = std::make_shared<platform::MKMapView>();
  MapHelper::ZoomTo(map, {0, 0}, 1000.0, true);
  // One zoom makes two changes in a fixed order, first the centre and then the region. The count
  // is asserted because the lines below index into the list.
  ASSERT_EQ(map->Changes().size(), 2u);
  EXPECT_FALSE(map->Changes()[0].IsRegion);
  EXPECT_TRUE(map->Changes()[1].IsRegion);
  EXPECT_TRUE(map->Changes()[1].Animated);
  EXPECT_NEAR(map->Region().Span.LatitudeDelta, 1000.0 / 110574.0, 1e-6);

  // Latitude 100 is out of range and the next call has a NaN longitude. Both must leave the view
  // untouched, so the count stays at 2.
  MapHelper::ZoomTo(map, {100, 0}, 1000.0, false);
  MapHelper::CenterOn(map, {0, NaN}, false);
  EXPECT_EQ(map->Changes().size(), 2u);
  MapHelper::CenterOn(map, {59.9, 10.7}, false);
  EXPECT_EQ(map->CenterCoordinate(), (platform::CLLocationCoordinate2D{59.9, 10.7}));
  // Without a map the call has to return quietly; reaching the end of the test is the check.
  MapHelper::ZoomTo(nullptr, {0, 0}, 1000.0, false);
}

TEST(GeoPointTest, TextHasLatitudeFirst) {
  const GeoPoint point(59.5, -10.25);
  EXPECT_EQ(point.Latitude, 59.5);
  EXPECT_EQ(point.Longitude, -10.25);
  EXPECT_EQ(point.ToString(), "(59.5, -10.25)");
}

} // namespace
} // namespace zelvor::test
