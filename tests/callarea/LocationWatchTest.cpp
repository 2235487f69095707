/*
 * Drives a LocationWatch through a simulated phone and looks at what comes out. A test delivers a
 * fix or heading, lets the phone run until idle, then reads the result from the hub's fields, the
 * posted notifications and the listener's count. Other tests switch location services or the
 * compass off and follow the alerts. Such settings have to be made before Start(), which launches
 * and begins the updates.
 */
#include "screens/callarea/LocationWatch.h"
#include "foundation/NotificationNames.h"
#include "foundation/PositionInfo.h"
#include "platform/base/NSBundle.h"
#include "platform/location/CLLocationManager.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"
#include "tests/support/StateNames.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using T = CallAreaTexts;

// The call-area screen's location without a screen: the listener counts the positions.
class LocationWatchTest : public PartFixture {
protected:
  class Listener : public LocationWatch::Listener {
  public:
    void OnPositionChanged() override { ++heard; }
    int heard = 0;
  };

  void SetUp() override {
    PartFixture::SetUp();
    phone->Location().Answer(true);
  }
  // The counters were registered with the watch's raw pointer, so they are cleared while it can
  // still be alive. The watch was built on the hub, so it goes before the base fixture is torn
  // down. Resetting it again after a test has already done so is harmless.
  void TearDown() override {
    posts.Clear();
    watch.reset();
    PartFixture::TearDown();
  }

  void Start() {
    Launch();
    listener = std::make_shared<Listener>();
    watch = std::make_shared<LocationWatch>(PartHub(), listener);
    watch->StartUpdates();
    phone->RunUntilIdle();
  }

  // Keeps the listener alive: the watch alone does not, as the test that resets this pointer
  // relies on.
  std::shared_ptr<Listener> listener;
  std::shared_ptr<LocationWatch> watch;
  PostCounter posts;
};

TEST_F(LocationWatchTest, EveryFixBecomesTheCurrentPositionAndIsAnnounced) {
  Start();
  EXPECT_TRUE(watch->LocationManager().IsUpdatingLocation());
  EXPECT_EQ(watch->LocationManager().DesiredAccuracy(), PartHub().DesiredAccuracy);
  // The counter has to exist before the first fix, or that post would be missed and the total of 2
  // not reached.
  auto located = posts.Count(NotificationNames::LocationUpdatedNotification, watch.get());
  phone->DeliverFix(59.91273, 10.74609, 65.0);
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().HasCurrentPosition);
  EXPECT_DOUBLE_EQ(PartHub().CurrentPosition->Latitude(), 59.91273);
  EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), AccuracyClass::Good);
  phone->DeliverFix(59.9, 10.7, 250.0);
  phone->RunUntilIdle();
  // An accuracy of 65 counted as Good and 250 counts as Rough; the limit between them is not
  // pinned down here.
  EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), AccuracyClass::Rough);
  EXPECT_EQ(located->load(), 2);
  EXPECT_EQ(listener->heard, 2);
  EXPECT_TRUE(AlertTitles(*phone).empty());
}

TEST_F(LocationWatchTest, HeadingsAreStoredAsMinusRadiansAndAnnounced) {
  Start();
  EXPECT_TRUE(watch->LocationManager().IsUpdatingHeading());
  auto headings = posts.Count(NotificationNames::HeadingUpdatedNotification, watch.get());
  phone->DeliverHeading(90.0);
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().HasHeading);
  // 90 degrees is π/2 radians, stored with the sign turned: about -1.5708.
  EXPECT_NEAR(PartHub().HeadingRadians.load(), -M_PI / 2, 1e-12);
  EXPECT_EQ(headings->load(), 1);
  EXPECT_EQ(listener->heard, 0) << "a heading is no position";
}

TEST_F(LocationWatchTest, LocationServicesOffAlertRetriesUntilTheyAreOn) {
  phone->Location().SetServicesEnabled(false);
  Start();
  const std::string title = platform::LocalizedString(T::LocationOffTitleKey);
  EXPECT_EQ(AlertTitles(*phone), std::vector<std::string>{title});
  EXPECT_FALSE(watch->LocationManager().IsUpdatingLocation());
  // Services are still off, so the retry ends in the same single alert.
  phone->TapAlertButton(0);
  EXPECT_EQ(AlertTitles(*phone), std::vector<std::string>{title});
  phone->Location().SetServicesEnabled(true);
  phone->TapAlertButton(0);
  EXPECT_TRUE(AlertTitles(*phone).empty());
  EXPECT_TRUE(watch->LocationManager().IsUpdatingLocation());
}

TEST_F(LocationWatchTest, WithoutACompassOneAlertSaysSo) {
  phone->Settings().HasCompass = false;
  Start();
  EXPECT_EQ(AlertTitles(*phone),
            std::vector<std::string>{platform::LocalizedString(T::HeadingOffTitleKey)});
  EXPECT_FALSE(watch->LocationManager().IsUpdatingHeading());
  EXPECT_TRUE(watch->LocationManager().IsUpdatingLocation());
}

TEST_F(LocationWatchTest, AGoneListenerIsToldNothingAndAGoneWatchHearsNoMoreFixes) {
  Start();
  // Drops the last strong reference the test holds. The fix must still reach the hub with nobody
  // left to tell.
  listener.reset();
  phone->DeliverFix(59.9, 10.7, 30.0);
  phone->RunUntilIdle();
  EXPECT_TRUE(PartHub().HasCurrentPosition);

  watch.reset();
  // The first fix set this flag, so it is cleared by hand; only then does a false value below show
  // that the second fix went unheard.
  PartHub().HasCurrentPosition = false;
  phone->DeliverFix(59.9, 10.7, 30.0);
  phone->DeliverHeading(45.0);
  phone->RunUntilIdle();
  EXPECT_FALSE(PartHub().HasCurrentPosition);
  EXPECT_FALSE(PartHub().HasHeading);
}

TEST_F(LocationWatchTest, AnAlertThatOutlivesItsWatchRetriesNothing) {
  phone->Location().SetServicesEnabled(false);
  Start();
  // The alert is still up when its watch goes, so its button has to work without the watch: the
  // tap closes the alert and no new one follows.
  watch.reset();
  phone->Location().SetServicesEnabled(true);
  phone->TapAlertButton(0);
  EXPECT_TRUE(AlertTitles(*phone).empty());
}

} // namespace
} // namespace zelvor::test
