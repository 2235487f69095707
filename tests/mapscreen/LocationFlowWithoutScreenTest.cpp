/*
 * Runs the location flow against the hub with a recording listener in place of the map screen.
 * Start sets the answers, launches, builds the flow and asks for contacts access, which sets the
 * whole sequence going. What the flow then tells its listener lands in two lists of the fixture,
 * one for indicator states and one for the other calls, and the tests compare these with the hub
 * and the location manager. The fixture owns the listener, so a test can let it go while the flow
 * lives on.
 */
#include "foundation/NotificationNames.h"
#include "platform/location/CLLocationManager.h"
#include "screens/mapscreen/LocationFlow.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/CaseName.h"
#include "tests/support/PartFixture.h"

#include <cmath>

namespace zelvor::test {
namespace {

// The location flow without a screen: its listener writes down what it was told.
class LocationFlowWithoutScreenTest : public PartFixture {
protected:
  using I = LocationIndicatorState;

  // Turns each callback into a text or a state in the fixture's lists. It holds the test by
  // reference and so must not be used after the test is gone.
  class Listener : public LocationFlow::Listener {
  public:
    explicit Listener(LocationFlowWithoutScreenTest& test) : test_(test) {}
    void OnFlowAttention() override { test_.Asked("attention"); }
    void OnFlowStarting() override { test_.Asked("starting"); }
    void OnFlowIndicator(I state) override { test_.indicator.push_back(state); }
    // The key becomes part of the text, so a count can tell the two refusal messages apart.
    void OnLocationRefused(const std::string& key) override {
      test_.Asked("location alert " + key);
    }
    void OnContactsMissing() override { test_.Asked("contacts alert"); }
    void OnUpdatesWithContacts() override { test_.Asked("with contacts"); }
    void OnPositionChanged() override { test_.Asked("position"); }

  private:
    LocationFlowWithoutScreenTest& test_;
  };

  // The answers come before the launch, and the hub is used only after it. The queue is then run
  // empty, so a test that gets the flow back sees the answers already handled.
  std::shared_ptr<LocationFlow> Start(bool contacts, bool location) {
    phone->Contacts().Answer(contacts);
    phone->Location().Answer(location);
    Launch();
    listener = std::make_shared<Listener>(*this);
    auto flow = std::make_shared<LocationFlow>(PartHub(), listener);
    flow->RequestContactsAccess();
    phone->RunUntilIdle();
    return flow;
  }

  void Asked(const std::string& what) { asked.push_back(what); }
  int Count(const std::string& what) {
    return static_cast<int>(std::count(asked.begin(), asked.end(), what));
  }

  // Kept here because the flow does not keep its listener alive; a local one would be gone when
  // Start returns.
  std::shared_ptr<Listener> listener;
  std::vector<std::string> asked;
  std::vector<I> indicator;
};

TEST_F(LocationFlowWithoutScreenTest, AllowedContactsAndLocationStartTheUpdates) {
  auto flow = Start(true, true);
  EXPECT_TRUE(flow->IsStarted());
  EXPECT_TRUE(PartHub().ContactsGranted);
  EXPECT_TRUE(PartHub().IsUpdatingLocation);
  EXPECT_TRUE(PartHub().LocationManager->IsUpdatingLocation());
  // Comparing the whole list also rules out a second report of the same state.
  EXPECT_EQ(indicator, std::vector<I>{I::Searching});
  // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "attention") << "contacts allowed";
  EXPECT_EQ(Count("starting"), 1);
  EXPECT_EQ(Count("with contacts"), 1);
  EXPECT_EQ(Count("contacts alert"), 0);
}

// The owner's answer for the contacts.
class RefusedLocationTest : public LocationFlowWithoutScreenTest,
                            public testing::WithParamInterface<bool> {};

TEST_P(RefusedLocationTest, RefusedLocationAsksForItsAlertOnce) {
  const bool contacts = GetParam();
  // Set before Start so that the flow meets a decided refusal and not an open question.
  phone->Location().SetStatus(platform::kCLAuthorizationStatusDenied);
  auto flow = Start(contacts, false);
  EXPECT_FALSE(PartHub().IsUpdatingLocation);
  EXPECT_EQ(indicator.back(), I::Denied);
  const std::string key = contacts ? MapScreenTexts::LocationDeniedMessageKey
                                   : MapScreenTexts::LocationDeniedNoContactsMessageKey;
  EXPECT_EQ(Count("location alert " + key), 1);
  EXPECT_EQ(Count("with contacts"), 0);
}

INSTANTIATE_TEST_SUITE_P(Contacts, RefusedLocationTest, testing::Bool(),
                         BoolNames("ContactsAllowed", "ContactsRefused"));

// A fix becomes the shared position; its accuracy decides the indicator and the class.
TEST_F(LocationFlowWithoutScreenTest, EveryFixBecomesTheCurrentPosition) {
  auto flow = Start(true, true);
  struct Case {
    double accuracy;
    I indicator;
    AccuracyClass accuracyClass;
  };
  const Case cases[] = {{5.0, I::Fix, AccuracyClass::Good},
                        {200.1, I::Searching, AccuracyClass::Rough},
                        {std::nan(""), I::Searching, AccuracyClass::Rough}};
  // Raised in the comparison below, so each fix must add exactly one report, the rough and the NaN
  // one included.
  int positions = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accuracy);
    phone->DeliverFix(59.9, -10.7, c.accuracy);
    EXPECT_EQ(indicator.back(), c.indicator);
    EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), c.accuracyClass);
    // The position is dereferenced next, so the test has to stop if there is none.
    ASSERT_TRUE(PartHub().CurrentPosition);
    EXPECT_DOUBLE_EQ(PartHub().CurrentPosition->Longitude(), -10.7);
    EXPECT_EQ(Count("position"), ++positions);
  }
}

TEST_F(LocationFlowWithoutScreenTest, AnEmptyListOfFixesIsIgnored) {
  auto flow = Start(true, true);
  // Handed to the manager directly, because the phone's DeliverFix carries one fix at a time.
  PartHub().LocationManager->Deliver({});
  EXPECT_FALSE(PartHub().HasPositionFix);
  EXPECT_FALSE(PartHub().LastLocation);
  EXPECT_EQ(Count("position"), 0);
}

// Before the flow has begun nothing restarts; a flow gone with its screen gets no more fixes.
TEST_F(LocationFlowWithoutScreenTest, OnlyAStartedFlowRestartsAndAGoneFlowHearsNothing) {
  auto flow = Start(true, true);
  // Stopped behind the flow's back, so that a restart shows in the manager's state.
  PartHub().LocationManager->StopUpdatingLocation();
  // This second flow shares the hub but was never asked for contacts access, so it has not begun
  // and its restart must leave the manager stopped.
  std::make_shared<LocationFlow>(PartHub(), listener)->RestartLocationUpdates();
  EXPECT_FALSE(PartHub().LocationManager->IsUpdatingLocation());
  flow->RestartLocationUpdates();
  EXPECT_TRUE(PartHub().LocationManager->IsUpdatingLocation());
  // The manager is running again at this point, so the missing fix below is due to the flow being
  // gone and not to stopped updates.
  flow.reset();
  phone->DeliverFix(59.9, 10.7, 5.0);
  EXPECT_FALSE(PartHub().HasPositionFix);
  EXPECT_EQ(Count("position"), 0);
}

// A listener that has gone is told nothing; the flow still makes every fix the position.
TEST_F(LocationFlowWithoutScreenTest, AGoneListenerIsToldNothing) {
  auto flow = Start(true, true);
  listener.reset();
  // The start has filled both lists; emptied now, they hold only what is told after the listener
  // has gone.
  asked.clear();
  indicator.clear();
  phone->DeliverFix(59.9, 10.7, 5.0);
  EXPECT_TRUE(PartHub().HasPositionFix);
  EXPECT_EQ(PartHub().CurrentAccuracyClass.load(), AccuracyClass::Good);
  flow->RestartLocationUpdates();
  EXPECT_TRUE(PartHub().IsUpdatingLocation);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(indicator.empty());
}

} // namespace
} // namespace zelvor::test
