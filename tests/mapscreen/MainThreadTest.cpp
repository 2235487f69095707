// The map screen and its parts promise the main thread: a debug build stops at once when a call
// slips onto another thread (a telephony or a timer thread) rather than letting it race on the hub.
#include "callroad/CallRoad.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/AttentionTimers.h"
#include "screens/mapscreen/CallEvents.h"
#include "screens/mapscreen/CallPlacer.h"
#include "screens/mapscreen/LocationFlow.h"
#include "screens/mapscreen/LocationIndicator.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapPane.h"
#include "screens/mapscreen/MemberViewController.h"
#include "screens/mapscreen/PositionDisplay.h"
#include "screens/mapscreen/PositionSender.h"
#include "screens/mapscreen/RegistrationText.h"
#include "tests/support/OffMainThread.h"
#include "tests/support/PartFixture.h"

#include <memory>

namespace zelvor::test {
namespace {

// Needs nothing beyond the shared fixture; it exists to give the test its own suite name.
class MapScreenMainThreadTest : public PartFixture {};

// Builds the parts on the main thread and then hands one call for each to a helper that runs it
// elsewhere and expects it to stop. Construction stays outside the calls, so a stop comes from the
// named method.
TEST_F(MapScreenMainThreadTest, EachPartAndScreenCalledFromAnotherThreadStops) {
  // Without the check compiled in, the calls would run on the wrong thread instead of stopping, so
  // the test is skipped with the reason.
  if (!MainThreadChecked) {
    GTEST_SKIP() << MainThreadUnchecked;
  }
  // The launch comes first because the parts below take the hub.
  Launch();
  AppDelegate& hub = PartHub();
  auto attention = std::make_shared<AttentionTimers>(hub);
  // An empty listener is enough, since the call is expected to stop before there is something to
  // report. The null views further down rest on the same expectation.
  auto events = std::make_shared<CallEvents>(hub, std::weak_ptr<CallEvents::Listener>());
  auto sender = std::make_shared<PositionSender>(hub);
  auto road = std::make_shared<CallRoad>(phone->DataFolder() / "road.json", "road");
  auto placer = std::make_shared<CallPlacer>(hub, road, sender, [](CallPlacer::Notice) {});
  auto flow = std::make_shared<LocationFlow>(hub, std::weak_ptr<LocationFlow::Listener>());
  LocationIndicator indicator(hub, nullptr, nullptr, [] {});
  MapPane pane(hub);
  // Makes a separate label for each of the six places in the display.
  const auto label = [] { return std::make_shared<platform::UILabel>(); };
  PositionDisplay display(hub, {label(), label(), label(), label(), label(), label()}, {}, {},
                          [] {});
  RegistrationText registration(nullptr, nullptr, nullptr, {});
  auto screen = std::make_shared<MainViewController>();
  auto member = std::make_shared<MemberViewController>();
  // The name beside each call says which part it belongs to. The main screen appears twice because
  // the closing of the member screen is a second way into it and needs its own check.
  ExpectEachStopsOffTheMainThread({
      {"AttentionTimers", [&] { attention->SetViews(nullptr, nullptr); }},
      {"CallEvents", [&] { events->SubscribeCallEvents(); }},
      {"CallPlacer", [&] { placer->CallUserNumber(); }},
      {"LocationFlow", [&] { flow->StartLocationFlow(); }},
      {"LocationIndicator", [&] { indicator.SetLocationState(LocationIndicatorState::Idle); }},
      {"MapPane", [&] { pane.ShowMap(); }},
      {"PositionDisplay", [&] { display.ClearPositionLabels(); }},
      {"PositionSender", [&] { sender->StartChain("start"); }},
      {"RegistrationText", [&] { registration.ShowRegistrationState(true); }},
      {"MainViewController", [&] { screen->ViewDidLoad(); }},
      {"MainViewController", [&] { screen->OnMemberScreenClosed(); }},
      {"MemberViewController", [&] { member->ViewDidLoad(); }},
  });
}

} // namespace
} // namespace zelvor::test
