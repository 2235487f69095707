/*
 * Feeds simulated call events to a launched map screen and checks the notifications it sends, the
 * call flags on the hub and the work that follows the end of a call. The tests add observers of
 * their own, which run on the thread that posts; the thread and order checks rest on that. The
 * observers capture locals or the fixture, so each is removed by its token before its test ends.
 */
#include "tests/support/MapScreenFixture.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"

#include <atomic>
#include <mutex>

namespace zelvor::test {
namespace {

class CallEventsTest : public MapScreenFixture {};

// The map screen's notifications are the screen's own, whichever of its parts posts them.
TEST_F(CallEventsTest, TheScreenSendsItsCallAndLocationNotifications) {
  LaunchWith(true, true);
  const void* screen = Screen().get();
  // The call notification arrives off the main thread, so the list of senders is guarded.
  std::mutex mutex;
  std::vector<const void*> senders;
  std::vector<platform::NSObserverToken> tokens;
  for (const char* name : {NotificationNames::CallStateChangedNotification,
                           NotificationNames::LocationUpdatedNotification}) {
    tokens.push_back(platform::NSNotificationCenter::DefaultCenter()->AddObserver(
        name, [&](const platform::NSNotification& n) {
          std::lock_guard lock(mutex);
          senders.push_back(n.Object);
        }));
  }
  phone->CallEvent("dialing");
  phone->DeliverFix(59.9, 10.7, 5.0);
  for (const auto& token : tokens) {
    platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
  }
  // Compares order and number as well as the sender: one notification for the dialing event, then
  // one for the fix, both carrying the screen's address.
  EXPECT_EQ(senders, (std::vector<const void*>{screen, screen}));
}

TEST_F(CallEventsTest, EventsSetTheCallFlagsOnTheTelephonyThread) {
  auto& hub = LaunchWith(true, true);
  std::atomic<int> offMain{0};
  std::atomic<int> posted{0};
  auto token = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
      NotificationNames::CallStateChangedNotification, [&](const platform::NSNotification&) {
        ++posted;
        if (!platform::MainQueue::IsMainThread()) {
          ++offMain;
        }
      });
  for (const char* state : {"dialing", "incoming", "connected"}) {
    SCOPED_TRACE(state);
    phone->CallEvent(state);
    EXPECT_TRUE(hub.IsCallActive);
    EXPECT_FALSE(hub.CallJustEnded);
  }
  phone->CallEvent("disconnected");
  EXPECT_FALSE(hub.IsCallActive);
  EXPECT_TRUE(hub.CallJustEnded);
  // The test uses up the flag as a reader would. The second "disconnected" finds no active call
  // and must leave it clear.
  hub.CallJustEnded = false;
  phone->CallEvent("disconnected");
  EXPECT_FALSE(hub.CallJustEnded) << "set once per ended call";
  // Three states that make a call active and two "disconnected" give five. The repeated
  // "disconnected" is posted too, although it changes no flag.
  EXPECT_EQ(posted, 5);
  EXPECT_EQ(offMain, 5);
  platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
}

// Right after a call, the missing-contacts warning is not shown; the flag is used up.
TEST_F(CallEventsTest, AnEndedCallSuppressesTheNextContactsWarning) {
  auto& hub = LaunchWith(false, true);
  phone->CallEvent("connected");
  phone->CallEvent("disconnected");
  ASSERT_TRUE(hub.CallJustEnded);
  // The flag is still set here and clear once the queue has run, so restarting the updates is what
  // uses it up.
  Screen()->RestartLocationUpdates();
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_FALSE(hub.CallJustEnded);
}

// Whatever the call event publishes on its own thread comes before the end-of-call work on the
// main thread, so that the same events always give the same journal.
TEST_F(CallEventsTest, TheCallStateIsPublishedBeforeTheEndOfCallWorkIsHandedOver) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWith(true, true);
  phone->DeliverFix(59.9, 10.7, 5.0);
  TapCall();
  auto token = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
      NotificationNames::CallStateChangedNotification, [this](const platform::NSNotification&) {
        // The state is read here, on the posting thread, and only the journal entry goes through
        // the main queue. The entry thus shows the state as published and takes its place in the
        // same queue as the end-of-call work; had that work been queued first, a contacts entry
        // would stand in front of "test ended".
        const bool active = AppDelegate::Current()->IsCallActive;
        platform::MainQueue::Post(
            [this, active] { phone->Journal().Add("test", active ? "active" : "ended"); });
      });
  // Drops the entries from the launch and the placed call, which could otherwise come first in the
  // order checked below.
  phone->Journal().Clear();
  phone->CallEvent("disconnected");
  platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
  std::vector<std::string> order;
  for (const auto& entry : phone->Journal().Entries()) {
    if (entry.Category == "test" || entry.Category == "contacts") {
      order.push_back(entry.Category + " " + entry.Text);
    }
  }
  // Stops the test here if nothing was recorded, since front() may not be called on an empty
  // vector.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "test ended");
}

} // namespace
} // namespace zelvor::test
