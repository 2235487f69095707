#include "foundation/AppSettings.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/mapscreen/CallEvents.h"
#include "tests/mapscreen/ScreenlessFixture.h"

#include <atomic>
#include <functional>
#include <memory>

namespace zelvor::test {
namespace {

// What the events tell their owner, handed to the test.
class Owner : public CallEvents::Listener {
public:
  std::function<void()> Connected, Ended;
  void OnCallConnected() override { Connected(); }
  void OnCallEnded() override { Ended(); }
};

// The call events without a screen: the owner writes down what it was told.
class CallEventsClassTest : public ScreenlessFixture {
protected:
  void SetUp() override {
    ScreenlessFixture::SetUp();
    phone->Settings().SystemVersion = "9.0";
    Launch();
    owner = std::make_shared<Owner>();
    owner->Connected = [this] { Asked("connected"); };
    owner->Ended = [this] {
      Asked(Hub().LocationManager && Hub().LocationManager->AllowsBackgroundLocationUpdates()
                ? "disconnected in the background"
                : "disconnected");
    };
    events = std::make_shared<CallEvents>(Hub(), owner);
    events->SubscribeCallEvents();
    notifications = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
        NotificationNames::CallStateChangedNotification, [this](const platform::NSNotification& n) {
          senderWasEvents = senderWasEvents && n.Object == events.get();
          offMain += platform::MainQueue::IsMainThread() ? 0 : 1;
        });
  }
  void TearDown() override {
    platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(notifications);
    events.reset();
    ScreenlessFixture::TearDown();
  }

  // Location updates run in the registered extra-service mode.
  void SendingCase() {
    Hub().IsExtraServiceMode = true;
    Hub().IsUpdatingLocation = true;
    AppSettings::Instance()->SetIsMobileRegistered(true);
    Hub().LocationManager = platform::CLLocationManager::Create();
  }

  void Asked(const std::string& what) { asked.push_back(what); }

  std::shared_ptr<Owner> owner;
  std::shared_ptr<CallEvents> events;
  platform::NSObserverToken notifications;
  std::vector<std::string> asked;
  std::atomic<bool> senderWasEvents{true};
  std::atomic<int> offMain{0};
};

TEST_F(CallEventsClassTest, TheFlagsFollowTheEventsAndAnEndedCallIsLatchedOnce) {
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
    EXPECT_EQ(Hub().IsCallActive.load(), step.active);
    EXPECT_EQ(Hub().CallJustEnded.exchange(false), step.justEnded);
  }
  EXPECT_EQ(offMain, 6);
  EXPECT_TRUE(senderWasEvents);
  EXPECT_EQ(asked, (std::vector<std::string>{"disconnected", "disconnected", "disconnected"}))
      << "outside the registered extra-service mode a connected call asks for nothing";
}

TEST_F(CallEventsClassTest, AConnectedCallWhileSendingGetsTheBackgroundProfileUntilItEnds) {
  SendingCase();
  phone->CallEvent("connected");
  const auto& manager = *Hub().LocationManager;
  EXPECT_EQ(manager.DesiredAccuracy(), Hub().BackgroundDesiredAccuracy);
  EXPECT_EQ(manager.DistanceFilter(), Hub().BackgroundDistanceFilter);
  EXPECT_TRUE(manager.AllowsBackgroundLocationUpdates());
  phone->CallEvent("disconnected");
  EXPECT_FALSE(manager.AllowsBackgroundLocationUpdates());
  EXPECT_EQ(asked, (std::vector<std::string>{"connected", "disconnected in the background"}));
}

TEST_F(CallEventsClassTest, EveryConditionOfTheSendingCaseCounts) {
  const std::function<void()> breaks[] = {
      [this] { Hub().IsExtraServiceMode = false; }, [this] { Hub().IsUpdatingLocation = false; },
      [] { AppSettings::Instance()->SetIsMobileRegistered(false); }};
  for (const auto& breakOne : breaks) {
    asked.clear();
    SendingCase();
    breakOne();
    phone->CallEvent("connected");
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(Hub().LocationManager->AllowsBackgroundLocationUpdates());
  }
}

// An owner that has gone is told nothing; the events still do their own part.
TEST_F(CallEventsClassTest, AGoneOwnerIsToldNothing) {
  SendingCase();
  owner.reset();
  phone->CallEvent("connected");
  EXPECT_TRUE(Hub().IsCallActive);
  EXPECT_TRUE(Hub().LocationManager->AllowsBackgroundLocationUpdates());
  phone->CallEvent("disconnected");
  EXPECT_FALSE(Hub().LocationManager->AllowsBackgroundLocationUpdates());
  EXPECT_TRUE(Hub().CallJustEnded);
  EXPECT_TRUE(asked.empty());
}

// Events that come after the events object has gone change nothing.
TEST_F(CallEventsClassTest, AGoneObjectHearsNoMoreEvents) {
  SendingCase();
  events.reset();
  phone->CallEvent("connected");
  EXPECT_FALSE(Hub().IsCallActive);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(offMain, 0);
}

} // namespace
} // namespace zelvor::test
