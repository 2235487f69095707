// The developer screen: reception diagnostics, the reception switch and the debug positions.
#include "core/DateTime.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/ScreenConstants.h"
#include "platform/base/NSBundle.h"
#include "platform/device/SCNetworkReachability.h"
#include "platform/telephony/CTCall.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "screens/info/DeveloperViewController.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/InfoViewController.h"
#include "tests/info/InfoFixture.h"
#include "tests/support/StateNames.h"

namespace zelvor::test {
namespace {

using Developer = DeveloperViewController;

// Drives the developer screen on the simulated phone and checks its labels, its switch and the
// position it stores. Open walks there from the map screen and launches the app only if the test
// has not done so. The usual course is to change the phone's state, tap the refresh button and
// then read a label, because the connection, radio and carrier lines are checked after a refresh;
// call events are checked without one. The hub and the user defaults are shared with the screen,
// so a test can set a value before opening and see what a tap made of it.
class DeveloperScreenTest : public InfoFixture {
protected:
  // The map screen, the information screen, then the developer screen by the reception toggle.
  std::shared_ptr<Developer> Open() {
    // A test that must set state before the screen opens launches the app itself, and that state
    // is kept because no second launch happens here.
    if (!phone->IsAppRunning()) {
      LaunchWith(true, true);
    }
    MapOutlet<platform::UIButton>("btnInfoOver")
        ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
    phone->Tap("btnReceptionToggle");
    return Top<Developer>();
  }

  std::string Line(int number) { return Text("labReception" + std::to_string(number)); }
};

TEST_F(DeveloperScreenTest, TheReceptionToggleLeadsHereAndTheSwitchSimulatesNoReception) {
  LaunchWith(true, true);
  // Set before opening, so the switch has to take its position from the hub. The two are
  // opposites: a simulated loss of reception shows the switch off, and turning it on clears the
  // flag.
  Hub().SimulateNoReception = true;
  auto developer = Open();
  ASSERT_TRUE(developer);
  EXPECT_TRUE(phone->Journal().Contains("segue", InfoViewController::ReceptionSegueId));
  EXPECT_FALSE(Outlet<platform::UISwitch>(*developer, "swiReception")->IsOn());
  phone->Tap("swiReception");
  EXPECT_TRUE(Outlet<platform::UISwitch>(*developer, "swiReception")->IsOn());
  EXPECT_FALSE(Hub().SimulateNoReception);
  phone->Tap("swiReception");
  EXPECT_TRUE(Hub().SimulateNoReception);
  auto image =
      Navigation()->NavigationBar().BackgroundImageForBarMetrics(platform::UIBarMetrics::Default);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Name(), ScreenConstants::NavigationBarImageName);

  // Back on the information screen, its cell is heard again.
  phone->TapBackButton();
  EXPECT_TRUE(std::dynamic_pointer_cast<InfoViewController>(phone->TopViewController()));
}

TEST_F(DeveloperScreenTest, TheButtonsAndTheSwitchSayWhatTheyDo) {
  auto developer = Open();
  ASSERT_TRUE(developer);
  const std::pair<const char*, const char*> buttons[] = {
      {"btnUpdateReception", InfoTexts::UpdateReceptionTitleKey},
      {"btnDebugHome", InfoTexts::DebugHomeTitleKey},
      {"btnDebugWork", InfoTexts::DebugWorkTitleKey}};
  for (const auto& [outlet, key] : buttons) {
    auto button = std::dynamic_pointer_cast<platform::UIButton>(phone->FindView(outlet));
    ASSERT_TRUE(button) << outlet;
    const auto title = button->TitleForState(platform::UIControlStateNormal);
    EXPECT_EQ(title, platform::LocalizedString(key)) << outlet;
    EXPECT_FALSE(title.value_or("").empty()) << outlet;
    // A key without an entry comes back as the key itself, so the comparison with LocalizedString
    // above would pass even with no text in the table.
    EXPECT_NE(title, std::optional<std::string>(key)) << "missing from the string table";
  }
  const std::string switchTitle = platform::LocalizedString(InfoTexts::ReceptionSwitchTitleKey);
  EXPECT_NE(switchTitle, InfoTexts::ReceptionSwitchTitleKey);
  EXPECT_EQ(Outlet<platform::UISwitch>(*developer, "swiReception")->AccessibilityLabel(),
            switchTitle);
  EXPECT_EQ(Text("labReceptionSwitch"), switchTitle);
}

TEST_F(DeveloperScreenTest, TheInternetLineNamesHowTheDeviceIsConnected) {
  // Reachable alone reads as Wi-Fi and together with IsWWAN as cellular. ConnectionRequired or
  // IsDirect without Reachable still counts as offline, just like no flags at all.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {platform::kSCNetworkReachabilityFlagsReachable, "Wi-Fi"},
      {platform::kSCNetworkReachabilityFlagsReachable | platform::kSCNetworkReachabilityFlagsIsWWAN,
       "cellular"},
      {0, "offline"},
      {platform::kSCNetworkReachabilityFlagsConnectionRequired, "offline"},
      {platform::kSCNetworkReachabilityFlagsIsDirect, "offline"},
  };
  Open();
  for (const auto& [flags, name] : cases) {
    SCOPED_TRACE(name);
    phone->SetReachabilityFlags("0.0.0.0", flags);
    phone->Tap("btnUpdateReception");
    EXPECT_EQ(Line(1), std::string("Internet: ") + name);
  }
}

TEST_F(DeveloperScreenTest, TheRadioAndCarrierLines) {
  LaunchWith(true, true);
  struct Case {
    std::optional<std::string> radio;
    std::string line;
  };
  // No technology and an empty name are different cases: nullopt gives "none", an empty string
  // "unknown", and a name is shown unchanged.
  const Case radios[] = {
      {std::nullopt, "Radio: none"},
      {"", "Radio: unknown"},
      {"CTRadioAccessTechnologyLTE", "Radio: CTRadioAccessTechnologyLTE"},
  };
  auto developer = Open();
  for (const auto& c : radios) {
    SCOPED_TRACE(c.line);
    phone->SetRadioAccessTechnology(c.radio);
    phone->Tap("btnUpdateReception");
    EXPECT_EQ(Line(2), c.line);
  }

  phone->SetCarrier("Zelvnet");
  phone->Tap("btnUpdateReception");
  EXPECT_EQ(Line(4), "Carrier: Zelvnet");
  // A carrier without a name still rewrites the line and leaves just the prefix, unlike the
  // removed carrier further down.
  phone->SetCarrier(std::nullopt);
  phone->Tap("btnUpdateReception");
  EXPECT_EQ(Line(4), "Carrier: ");
  // Without a SIM the line keeps what it showed.
  phone->SetCarrier("Zelvnet");
  phone->Tap("btnUpdateReception");
  phone->Telephony().RemoveCarrier();
  phone->Tap("btnUpdateReception");
  // The name was put back before the removal so that a kept line can be told from one rewritten
  // without a name.
  EXPECT_EQ(Line(4), "Carrier: Zelvnet");
  EXPECT_EQ(Line(3), "");
}

TEST_F(DeveloperScreenTest, CallEventsReachTheLinesOnTheMainThreadAfterEveryRefresh) {
  auto developer = Open();
  // Several refreshes come first, so the event must still reach the lines on a screen that has
  // refreshed more than once.
  for (int i = 0; i < 3; ++i) {
    phone->Tap("btnUpdateReception");
  }
  phone->CallEvent("dialing");
  EXPECT_EQ(Line(3), std::string("Call: ") + platform::CTCallStateDialing);
  EXPECT_TRUE(Line(4).starts_with("Call: ")) << Line(4);
  EXPECT_GT(Line(4).size(), std::string("Call: ").size());
  phone->CallEvent("connected");
  EXPECT_EQ(Line(3), std::string("Call: ") + platform::CTCallStateConnected);

  // A refresh empties line 3 until the next event.
  phone->Tap("btnUpdateReception");
  EXPECT_EQ(Line(3), "");
  phone->CallEvent("disconnected");
  EXPECT_EQ(Line(3), std::string("Call: ") + platform::CTCallStateDisconnected);

  // Gone: events change nothing and harm nothing.
  phone->TapBackButton();
  // Drops the test's own reference too; holding it would keep the screen alive, and the event
  // below would not meet a screen that is gone.
  developer.reset();
  phone->CallEvent("incoming");
}

TEST_F(DeveloperScreenTest, DebugPositionsBecomeTheStoredPosition) {
  struct Case {
    const char* button;
    Developer::Coordinate coordinate;
  };
  const Case cases[] = {{"btnDebugHome", Developer::DebugHomePosition},
                        {"btnDebugWork", Developer::DebugWorkPosition}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared for each case, so the Good expected below must come from this tap and not from the
    // one before.
    Hub().StoredAccuracyClass = AccuracyClass::None;
    phone->Tap(c.button);
    const auto& stored = *Hub().StoredPosition;
    EXPECT_EQ(stored.Latitude(), c.coordinate.Latitude);
    EXPECT_EQ(stored.Longitude(), c.coordinate.Longitude);
    EXPECT_TRUE(stored.LatitudeDegreesText.has_value());
    EXPECT_EQ(stored.Accuracy(), 65.0);
    // Compared tick for tick, which holds only if the clock stands still between the tap and this
    // line.
    EXPECT_EQ(stored.Timestamp.Ticks(), core::DateTime::Now().Ticks());
    EXPECT_TRUE(Hub().HasStoredPosition);
    EXPECT_EQ(Hub().StoredAccuracyClass.load(), AccuracyClass::Good);
    // The defaults must hold the same position as the hub: coordinates and accuracy as doubles,
    // the timestamp as its ticks in decimal text.
    EXPECT_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLatitudeKey), c.coordinate.Latitude);
    EXPECT_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredLongitudeKey), c.coordinate.Longitude);
    EXPECT_EQ(Defaults().DoubleForKey(DefaultsKeys::StoredAccuracyKey), 65.0);
    EXPECT_EQ(Defaults().StringForKey(DefaultsKeys::StoredTimestampKey),
              std::to_string(stored.Timestamp.Ticks()));
  }
}

} // namespace
} // namespace zelvor::test
