/*
 * Drives CallEvents with a small listener in place of the map screen. An event is followed into
 * the hub's flags, the notification, the location manager's settings and the listener's calls,
 * which are written down in asked. SetUp launches, makes the listener and the events object,
 * subscribes it, and then adds an observer for its notifications. SendingCase adds the three
 * conditions under which a connected call changes the location settings.
 */
#include "foundation/AppSettings.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/mapscreen/CallEvents.h"
#include "tests/support/PartFixture.h"

#include <atomic>
#include <functional>
#include <memory>

namespace zelvor::test {
namespace {

// What the events tell their owner, handed to the test.
class Owner : public CallEvents::Listener {
public:
  // Both must be set before an event arrives, because calling an empty std::function throws.
  std::function<void()> Connected, Ended;
  void OnCallConnected() override { Connected(); }
  void OnCallEnded() override { Ended(); }
};

// The call events without a screen: the owner writes down what it was told.
class CallEventsWithoutScreenTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    // Set before the launch. iOS has the background location property from version 9.0 on, and the
    // checks on it below need it.
    phone->Settings().SystemVersion = "9.0";
    Launch();
    owner = std::make_shared<Owner>();
    owner->Connected = [this] { Asked("connected"); };
    // Notes whether background updates were still on when the owner was told. "disconnected in the
    // background" therefore shows that the owner hears of the end before they are switched off.
    // The manager is tested for null first, since not every test creates one.
    owner->Ended = [this] {
      Asked(PartHub().LocationManager &&
                    PartHub().LocationManager->AllowsBackgroundLocationUpdates()
                ? "disconnected in the background"
                : "disconnected");
    };
    events = std::make_shared<CallEvents>(PartHub(), owner);
    events->SubscribeCallEvents();
    notifications = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
        NotificationNames::CallStateChangedNotification, [this](const platform::NSNotification& n) {
          // One wrong sender turns this false for good. It starts out true, so it proves something
          // only when notifications have come, which offMain shows.
          senderWasEvents = senderWasEvents && n.Object == events.get();
          offMain += platform::MainQueue::IsMainThread() ? 0 : 1;
        });
  }
  void TearDown() override {
    // The observer captures the fixture and compares against events, so it is removed before
    // either goes.
    platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(notifications);
    events.reset();
    PartFixture::TearDown();
  }

  // Location updates run in the registered extra-service mode.
  void SendingCase() {
    PartHub().IsExtraServiceMode = true;
    PartHub().IsUpdatingLocation = true;
    AppSettings::Instance()->SetIsMobileRegistered(true);
    // A new manager on every call, so background updates switched on in one round don't carry over
    // into the next.
    PartHub().LocationManager = platform::CLLocationManager::Create();
  }

  void Asked(const std::string& what) { asked.push_back(what); }

  std::shared_ptr<Owner> owner;
  std::shared_ptr<CallEvents> events;
  platform::NSObserverToken notifications;
  std::vector<std::string> asked;
  std::atomic<bool> senderWasEvents{true};
  std::atomic<int> offMain{0};
};

TEST_F(CallEventsWithoutScreenTest, TheFlagsFollowTheEventsAndAnEndedCallIsLatchedOnce) {
  struct Step {
    const char* state;
    bool active, justEnded;
  };
  // The latch is used up by its reader after every step; a second end finds no call to end.
  const Step steps[] = {{"dialing", true, false},      {"connected", true, false},
                        {"disconnected", false, true}, {"disconnected", false, false},
                        {"incoming", true, false},     {"disconnected", false, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.state);
    phone->CallEvent(step.state);
    EXPECT_EQ(PartHub().IsCallActive.load(), step.active);
    // Exchange reads and clears the latch in one step. After the first "disconnected" it returns
    // true and leaves false, so the false after the second one shows that the latch was not set
    // again.
    EXPECT_EQ(PartHub().CallJustEnded.exchange(false), step.justEnded);
  }
  EXPECT_EQ(offMain, 6);
  EXPECT_TRUE(senderWasEvents);
  // The owner is told of every "disconnected", also the one without a call to end: three entries,
  // against two latched ends. None is marked as in the background, as no connected call switched
  // those updates on.
  EXPECT_EQ(asked, (std::vector<std::string>{"disconnected", "disconnected", "disconnected"}))
      << "outside the registered extra-service mode a connected call asks for nothing";
}

TEST_F(CallEventsWithoutScreenTest, AConnectedCallWhileSendingGetsTheBackgroundProfileUntilItEnds) {
  SendingCase();
  phone->CallEvent("connected");
  const auto& manager = *PartHub().LocationManager;
  EXPECT_EQ(manager.DesiredAccuracy(), PartHub().BackgroundDesiredAccuracy);
  EXPECT_EQ(manager.DistanceFilter(), PartHub().BackgroundDistanceFilter);
  EXPECT_TRUE(manager.AllowsBackgroundLocationUpdates());
  phone->CallEvent("disconnected");
  EXPECT_FALSE(manager.AllowsBackgroundLocationUpdates());
  // Background updates are off by now, yet the owner's entry says they were on when it was told.
  EXPECT_EQ(asked, (std::vector<std::string>{"connected", "disconnected in the background"}));
}

TEST_F(CallEventsWithoutScreenTest, EveryConditionOfTheSendingCaseCounts) {
  // Each round sets up the full sending case and then takes away one condition, so each is shown
  // to be needed by itself.
  const std::function<void()> breaks[] = {
      [this] { PartHub().IsExtraServiceMode = false; },
      [this] { PartHub().IsUpdatingLocation = false; },
      [] { AppSettings::Instance()->SetIsMobileRegistered(false); }};
  for (const auto& breakOne : breaks) {
    asked.clear();
    SendingCase();
    breakOne();
    phone->CallEvent("connected");
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(PartHub().LocationManager->AllowsBackgroundLocationUpdates());
  }
}

// An owner that has gone is told nothing; the events still do their own part.
TEST_F(CallEventsWithoutScreenTest, AGoneOwnerIsToldNothing) {
  SendingCase();
  // This drops the last owning pointer if the events object keeps only a weak one. Were the owner
  // kept alive, asked would hold its entries at the end.
  owner.reset();
  phone->CallEvent("connected");
  EXPECT_TRUE(PartHub().IsCallActive);
  EXPECT_TRUE(PartHub().LocationManager->AllowsBackgroundLocationUpdates());
  phone->CallEvent("disconnected");
  EXPECT_FALSE(PartHub().LocationManager->AllowsBackgroundLocationUpdates());
  EXPECT_TRUE(PartHub().CallJustEnded);
  EXPECT_TRUE(asked.empty());
}

// Events that come after the events object has gone change nothing.
TEST_F(CallEventsWithoutScreenTest, AGoneObjectHearsNoMoreEvents) {
  SendingCase();
  // Nothing is unsubscribed by hand, so destroying the object must end its subscription.
  events.reset();
  phone->CallEvent("connected");
  EXPECT_FALSE(PartHub().IsCallActive);
  EXPECT_TRUE(asked.empty());
  // The test's own observer is still registered, so zero also means that no notification was
  // posted from the telephony thread.
  EXPECT_EQ(offMain, 0);
}

} // namespace
} // namespace zelvor::test
