// The call-area screen and its parts promise the main thread: a debug build stops at once when a
// call slips onto another thread (a telephony or a timer thread) rather than letting it race on
// the hub.
#include "screens/callarea/CallAreaTick.h"
#include "screens/callarea/CallButtons.h"
#include "screens/callarea/CallReminders.h"
#include "screens/callarea/CallStateWatch.h"
#include "screens/callarea/ConfirmDeleteViewController.h"
#include "screens/callarea/LocationWatch.h"
#include "screens/callarea/ReceptionWatch.h"
#include "screens/callarea/ZelvorViewController.h"
#include "tests/support/OffMainThread.h"
#include "tests/support/PartFixture.h"

#include <memory>

namespace zelvor::test {
namespace {

class CallAreaMainThreadTest : public PartFixture {};

TEST_F(CallAreaMainThreadTest, EachPartAndScreenCalledFromAnotherThreadStops) {
  if (!MainThreadChecked) {
    GTEST_SKIP() << MainThreadUnchecked;
  }
  Launch();
  AppDelegate& hub = PartHub();
  auto reception = std::make_shared<ReceptionWatch>(hub, std::weak_ptr<ReceptionWatch::Listener>());
  auto tick = std::make_shared<CallAreaTick>(hub, reception);
  CallButtons buttons(hub, {}, {}, {});
  auto calls = std::make_shared<CallStateWatch>(hub, std::weak_ptr<CallStateWatch::Listener>());
  auto location = std::make_shared<LocationWatch>(hub, std::weak_ptr<LocationWatch::Listener>());
  auto screen = std::make_shared<ZelvorViewController>();
  auto confirm = std::make_shared<ConfirmDeleteViewController>();
  ExpectEachStopsOffTheMainThread({
      {"ReceptionWatch", [&] { reception->StartWatching(); }},
      {"CallAreaTick", [&] { tick->Restart(); }},
      {"CallButtons", [&] { buttons.ShowNumbers(); }},
      {"CallButtons", [&] { buttons.DialLeft(); }},
      {"CallReminders", [] { CallReminders::Schedule(); }},
      {"CallStateWatch", [&] { calls->StartWatching(); }},
      {"LocationWatch", [&] { location->StartUpdates(); }},
      {"ZelvorViewController", [&] { screen->ViewWillAppear(false); }},
      {"ConfirmDeleteViewController", [&] { confirm->ViewDidLoad(); }},
  });
}

} // namespace
} // namespace zelvor::test
